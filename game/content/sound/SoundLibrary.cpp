/*
 * Builds the game's sounds in code: each recipe function layers tones, noise or note runs in a
 * SoundSynth and returns the finished mono samples. Register walks the two name lists of the class
 * and adds a factory for each name under its resource path. A factory calls Make with the bare
 * name, which finds the recipe through recipeOf, runs it and wraps the samples in a clip. A new
 * sound therefore needs its name both in a list and in recipeOf, or Make returns null for it.
 */
#include "game/content/sound/SoundLibrary.h"

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/base/constants/ResourcesData.h"
#include "game/base/resource/QFResource.h"
#include "game/content/sound/SoundSynth.h"

namespace game::content {

namespace {

using W = SoundSynth::Wave;
using Env = SoundSynth::Envelope;

// Two clicks 0.1 s apart, each a short noise burst over a tone; the first tone drops from 900 to
// 260 Hz, the second rises slightly.
std::vector<float> plugset() {
    SoundSynth s(0.26);
    s.Noise(0.0, 0.012, 0.7, 6000, 11, {0.0005, 0.004});
    s.Tone(0.0, 0.09, 900, 260, 0.8, W::Sine, {0.002, 0.03});
    s.Noise(0.1, 0.015, 0.6, 4000, 12, {0.0005, 0.005});
    s.Tone(0.1, 0.15, 1400, 1500, 0.35, W::Triangle, {0.002, 0.05});
    return s.Finish(0.8f);
}

std::vector<float> item() {
    SoundSynth s(0.2);
    s.Tone(0.0, 0.07, 988, 988, 0.5, W::Square, {0.002, 0.04});
    // Starts 10 ms before the first note ends, so there is no gap between them; 1480 / 988 is
    // about 1.5, a fifth up.
    s.Tone(0.06, 0.14, 1480, 1480, 0.5, W::Square, {0.002, 0.06});
    return s.Finish(0.6f);
}

std::vector<float> hit() {
    SoundSynth s(0.32);
    s.Tone(0.0, 0.3, 170, 45, 1.0, W::Sine, {0.002, 0.09});
    // An amplitude above 1 is fine here, because Finish rescales the whole mix; only the ratio
    // between the layers matters.
    s.Noise(0.0, 0.09, 1.6, 1800, 21, {0.001, 0.025});
    return s.Finish(0.9f);
}

std::vector<float> car() {
    SoundSynth s(1.0);
    // A decay of 0 holds the level between attack and release. The square layer below runs an
    // octave higher with the same vibrato, so both wobble together.
    s.Tone(0.0, 1.0, 70, 190, 0.7, W::Saw, {0.08, 0.0, 0.25}, 22, 0.04);
    s.Tone(0.0, 1.0, 140, 380, 0.25, W::Square, {0.08, 0.0, 0.25}, 22, 0.04);
    s.Noise(0.0, 1.0, 0.5, 900, 31, {0.05, 0.0, 0.3});
    return s.Finish(0.75f);
}

std::vector<float> elevator() {
    SoundSynth s(1.15);
    s.Tone(0.0, 0.85, 180, 360, 0.6, W::Triangle, {0.1, 0.0, 0.1}, 6, 0.01);
    // The chime begins where the sweep ends and fills the buffer exactly: 0.85 + 0.3 = 1.15 s.
    // Anything longer would be cut off.
    s.Tone(0.85, 0.3, 1047, 1047, 0.5, W::Sine, {0.002, 0.12});
    s.Tone(0.85, 0.3, 2094, 2094, 0.15, W::Sine, {0.002, 0.06});
    return s.Finish(0.75f);
}

std::vector<float> ship() {
    SoundSynth s(1.0);
    s.Tone(0.0, 1.0, 110, 108, 0.5, W::Saw, {0.12, 0.0, 0.25});
    // Stays 1.5 Hz above the first saw at both ends of the sweep, so the pair beats about three
    // times in two seconds.
    s.Tone(0.0, 1.0, 111.5, 109.5, 0.5, W::Saw, {0.12, 0.0, 0.25});
    s.Tone(0.0, 1.0, 55, 54, 0.4, W::Sine, {0.12, 0.0, 0.25});
    s.Noise(0.0, 1.0, 0.3, 500, 41, {0.2, 0.0, 0.3}, 3);
    return s.Finish(0.75f);
}

std::vector<float> hyu() {
    SoundSynth s(0.5);
    s.Tone(0.0, 0.45, 1300, 380, 0.5, W::Sine, {0.02, 0.2});
    s.Noise(0.0, 0.5, 1.2, 3000, 51, {0.08, 0.15});
    return s.Finish(0.7f);
}

std::vector<float> drill() {
    SoundSynth s(0.75);
    s.Tone(0.0, 0.75, 118, 126, 0.6, W::Square, {0.02, 0.0, 0.08}, 30, 0.05);
    s.Tone(0.0, 0.75, 236, 252, 0.25, W::Saw, {0.02, 0.0, 0.08}, 30, 0.05);
    // The 30 Hz tremolo matches the vibrato rate of the two tones.
    s.Noise(0.0, 0.75, 0.9, 2500, 61, {0.02, 0.0, 0.08}, 30);
    return s.Finish(0.75f);
}

std::vector<float> cheer() {
    SoundSynth s(1.3);
    for (uint32_t v = 0; v < 6; ++v) {
        const double start = 0.04 * v;
        // Voices enter 0.04 s apart but all end at 1.2 s. Seed, cutoff and tremolo differ per
        // voice so that they don't merge into one; the last (v = 5) starts at 0.2 s with a 2700 Hz
        // cutoff and a 10 Hz tremolo.
        s.Noise(start, 1.2 - start, 0.5, 1200 + 300.0 * v, 71 + v, {0.15, 0.5}, 5 + v);
    }
    s.Notes(0.1, 0.15, {72, 76, 79, 84}, 0.25, W::Triangle, {0.005, 0.08});
    return s.Finish(0.75f);
}

// Two steps, loopable: each a soft thud with a little grit.
std::vector<float> walk() {
    SoundSynth s(0.6);
    for (int i = 0; i < 2; ++i) {
        // Steps at 0 and 0.3 s in a 0.6 s buffer keep the rhythm even across the loop point.
        const double t = 0.3 * i;
        s.Tone(t, 0.12, 120, 60, 0.8, W::Sine, {0.002, 0.035});
        s.Noise(t, 0.06, 1.2, 1200, 81 + i, {0.001, 0.018});
    }
    return s.Finish(0.6f);
}

// Music loops: a melody over a bass line, one note per step.
std::vector<float> song(double step, const std::vector<int>& melody, const std::vector<int>& bass, W lead,
                        double leadDecay) {
    SoundSynth s(step * static_cast<double>(melody.size()));
    s.Notes(0.0, step, melody, 0.45, lead, {0.005, leadDecay});
    // Spreads the bass notes evenly over the whole melody, so both end together: 32 melody notes
    // of 0.1 s over 4 bass notes give 0.8 s each. The bass list must not be empty, as its size is
    // the divisor.
    const double bassStep = step * static_cast<double>(melody.size()) / static_cast<double>(bass.size());
    s.Notes(0.0, bassStep, bass, 0.35, W::Triangle, {0.01, bassStep * 0.6});
    return s.Finish(0.6f);
}

std::vector<float> muteki() {
    return song(0.1, {72, 76, 79, 84, 79, 76, 72, 76, 74, 77, 81, 86, 81, 77, 74, 77,
                      76, 79, 83, 88, 83, 79, 76, 79, 77, 81, 84, 89, 84, 81, 79, 84},
                {48, 50, 52, 53}, W::Square, 0.05);
}

std::vector<float> noon() {
    return song(0.2, {72, 74, 76, 79, 76, 74, 72, -1, 74, 76, 77, 81, 79, 77, 76, -1,
                      76, 77, 79, 84, 83, 81, 79, -1, 77, 76, 74, 72, 74, 76, 72, -1},
                {48, 55, 53, 55, 48, 55, 53, 43}, W::Triangle, 0.12);
}

std::vector<float> night() {
    return song(0.3, {69, 72, 76, 72, 71, 74, 77, 74, 69, 72, 76, 79, 77, 76, 72, -1}, {45, 50, 45, 52},
                W::Sine, 0.25);
}

using Recipe = std::vector<float> (*)();

Recipe recipeOf(std::string_view name) {
    if (name == "plugset") return plugset;
    if (name == "item") return item;
    if (name == "hit") return hit;
    if (name == "car") return car;
    if (name == "elevator") return elevator;
    if (name == "ship") return ship;
    if (name == "hyu") return hyu;
    if (name == "drill") return drill;
    if (name == "cheer") return cheer;
    if (name == "walk") return walk;
    if (name == "bgm_muteki") return muteki;
    if (name == "bgm_in_game_noon_bgm") return noon;
    if (name == "bgm_in_game_night_bgm") return night;
    return nullptr;
}

// Leaves a clip already present at the path in place. The factory captures its own copy of the
// name, so it doesn't depend on the view's storage when it runs.
void registerClip(std::string_view folder, std::string_view name) {
    std::string path = QFResource::FullPath(std::string(folder) + "/" + std::string(name));
    if (engine::Resources::has<engine::AudioClip>(path)) return;
    engine::Resources::add<engine::AudioClip>(std::move(path),
                                              [n = std::string(name)] { return SoundLibrary::Make(n); });
}

}  // namespace

std::shared_ptr<engine::AudioClip> SoundLibrary::Make(std::string_view name) {
    const Recipe recipe = recipeOf(name);
    if (!recipe) return nullptr;
    const std::vector<float> samples = recipe();
    return engine::AudioClip::fromSamples(std::string(name), samples, 1, SoundSynth::SampleRate);
}

void SoundLibrary::Register() {
    for (auto name : Effects) registerClip(ResourcesData::SE, name);
    for (auto name : Music) registerClip(ResourcesData::BGM, name);
}

}  // namespace game::content
