#pragma once
// A tiny, deterministic synthesiser for the game's sound effects and music: mono buffers at
// 48 kHz written with tones (frequency sweeps, four wave shapes), filtered noise and note
// sequences, each shaped by an attack / exponential-decay envelope. The same recipe always
// gives the same samples (own noise generator, no global state).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game::content {

// The level of one sound over its length.
struct SoundEnvelope {
    double attack = 0.005;  // seconds to full level
    double decay = 0.0;     // time constant of the exponential fall after the attack; 0 holds
    double release = 0.01;  // linear fade at the end of the sound, against clicks
};

class SoundSynth {
public:
    static constexpr int SampleRate = 48000;

    enum class Wave { Sine, Square, Triangle, Saw };
    using Envelope = SoundEnvelope;

    explicit SoundSynth(double seconds);

    double Seconds() const { return static_cast<double>(samples_.size()) / SampleRate; }
    const std::vector<float>& Samples() const { return samples_; }

    // A tone from f0 to f1 Hz (exponential sweep), `vibratoHz`/`vibratoDepth` (a fraction of the
    // frequency) optional.
    SoundSynth& Tone(double start, double length, double f0, double f1, double amp, Wave wave,
                     Envelope env = {}, double vibratoHz = 0.0, double vibratoDepth = 0.0);
    // Noise through a one-pole low-pass at `cutoffHz`; `tremoloHz` modulates its level.
    SoundSynth& Noise(double start, double length, double amp, double cutoffHz, uint32_t seed,
                      Envelope env = {}, double tremoloHz = 0.0);
    // Notes given as MIDI numbers (negative: a rest), each `step` seconds long.
    SoundSynth& Notes(double start, double step, const std::vector<int>& notes, double amp, Wave wave,
                      Envelope env = {});

    // Scales so the loudest sample reaches `peak` (silence stays silent) and clamps to [-1, 1].
    std::vector<float> Finish(float peak = 0.9f);

    static double MidiToHz(int note);

private:
    static double WaveAt(Wave wave, double phase);
    static double EnvelopeAt(const Envelope& env, double t, double length);
    size_t Index(double seconds) const;

    std::vector<float> samples_;
};

}  // namespace game::content
