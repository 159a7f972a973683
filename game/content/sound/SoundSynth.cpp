/*
 * Mixes sounds into one fixed-length sample buffer. Tone and Noise add their output to what is
 * already there, and Notes is a run of Tone calls, so layers can overlap freely and go in any
 * order. The running sum is not limited; Finish, called last, returns a scaled copy of it.
 */
#include "game/content/sound/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game::content {

SoundSynth::SoundSynth(double seconds)
    : samples_(static_cast<size_t>(std::max(0.0, seconds) * SampleRate + 0.5), 0.0f) {}

// Rounds to the nearest sample and clamps to the buffer, so a sound reaching past the end is cut
// off there and one starting past it writes nothing.
size_t SoundSynth::Index(double seconds) const {
    const double i = std::max(0.0, seconds) * SampleRate;
    return std::min(samples_.size(), static_cast<size_t>(i + 0.5));
}

// Equal temperament around note 69 = 440 Hz: 12 notes up doubles the frequency, so 81 gives 880
// Hz.
double SoundSynth::MidiToHz(int note) {
    return 440.0 * std::exp2((note - 69) / 12.0);
}

double SoundSynth::WaveAt(Wave wave, double phase) {
    const double p = phase - std::floor(phase);  // 0..1
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * std::numbers::pi * p);
        case Wave::Square:
            return p < 0.5 ? 1.0 : -1.0;
        case Wave::Triangle:
            return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        case Wave::Saw:
            return 2.0 * p - 1.0;
    }
    return 0.0;
}

// The decay is timed from the end of the attack, where it starts at 1, so the level has no step.
// With attack 0.002 and decay 0.03 it is down to about 0.37 at 0.032 s. The release then
// multiplies whatever level is left.
double SoundSynth::EnvelopeAt(const Envelope& env, double t, double length) {
    double level = 1.0;
    if (env.attack > 0 && t < env.attack)
        level = t / env.attack;
    else if (env.decay > 0)
        level = std::exp(-(t - env.attack) / env.decay);
    const double left = length - t;
    if (env.release > 0 && left < env.release) level *= std::max(0.0, left / env.release);
    return level;
}

SoundSynth& SoundSynth::Tone(double start, double length, double f0, double f1, double amp, Wave wave,
                             Envelope env, double vibratoHz, double vibratoDepth) {
    const size_t begin = Index(start), end = Index(start + length);
    double phase = 0.0;
    // The sweep is geometric: 900 to 260 Hz passes about 484 Hz halfway. If either frequency is
    // not positive, f0 is held.
    const double ratio = f0 > 0 && f1 > 0 ? f1 / f0 : 1.0;
    for (size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin) / SampleRate;
        const double u = length > 0 ? t / length : 0.0;
        double f = f0 * std::pow(ratio, u);
        if (vibratoHz > 0) f *= 1.0 + vibratoDepth * std::sin(2.0 * std::numbers::pi * vibratoHz * t);
        // Phase is summed sample by sample, as the frequency changes; computing it from f * t
        // would bend the pitch wrongly.
        phase += f / SampleRate;
        samples_[i] += static_cast<float>(amp * EnvelopeAt(env, t, length) * WaveAt(wave, phase));
    }
    return *this;
}

SoundSynth& SoundSynth::Noise(double start, double length, double amp, double cutoffHz, uint32_t seed,
                              Envelope env, double tremoloHz) {
    const size_t begin = Index(start), end = Index(start + length);
    // A zero state would stay zero through the shifts below, so seed 0 is replaced.
    uint32_t x = seed ? seed : 0x9E3779B9u;
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / SampleRate);
    double y = 0.0;
    for (size_t i = begin; i < end; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const double white = static_cast<double>(x) / 2147483647.5 - 1.0;
        // Low-pass step: y moves a fraction a towards the new value, about 0.54 at 6000 Hz and
        // 0.06 at 500 Hz, so low cutoffs also come out quieter.
        y += a * (white - y);
        const double t = static_cast<double>(i - begin) / SampleRate;
        double level = amp * EnvelopeAt(env, t, length);
        if (tremoloHz > 0) level *= 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * tremoloHz * t);
        samples_[i] += static_cast<float>(level * y);
    }
    return *this;
}

SoundSynth& SoundSynth::Notes(double start, double step, const std::vector<int>& notes, double amp, Wave wave,
                              Envelope env) {
    double t = start;
    for (int n : notes) {
        if (n >= 0) {
            const double f = MidiToHz(n);
            Tone(t, step, f, f, amp, wave, env);
        }
        // Rests advance the time too, which keeps later notes on the beat.
        t += step;
    }
    return *this;
}

std::vector<float> SoundSynth::Finish(float peak) {
    float maxAbs = 0.0f;
    for (float s : samples_) maxAbs = std::max(maxAbs, std::abs(s));
    // A mix peaking at 1.5 with peak 0.6 gets gain 0.4; an all-zero buffer gets 0, avoiding a
    // division by zero.
    const float gain = maxAbs > 0.0f ? peak / maxAbs : 0.0f;
    std::vector<float> out(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) out[i] = std::clamp(samples_[i] * gain, -1.0f, 1.0f);
    return out;
}

}  // namespace game::content
