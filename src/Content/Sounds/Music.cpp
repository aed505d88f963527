// The game's one track: twenty-four bars of driving synth pop in A minor. The first eight are
// the groove alone; the tune plays over the next eight and is answered in the last.
#include "Content/Sounds/Sounds.h"

using namespace Synth;

namespace {

constexpr int BARS = 24;
constexpr int STEPS_PER_BAR = 16;
// With four steps to a beat and sixteen to a bar, a beat lasts 0.48 s and a bar 1.92 s.
constexpr float STEP = 0.12f; // a sixteenth note at 125 beats a minute
constexpr float BEAT = 4 * STEP;
constexpr float BAR = STEPS_PER_BAR * STEP;

struct Chord {
    float bass;
    // AddPad and AddArpeggio index these four directly, so every chord needs all of them. Pitches
    // are semitones as Hertz takes them: a bass of 33 is 55 Hz.
    std::array<float, 4> notes;
};

constexpr Chord AM{33, {57, 60, 64, 69}}, F{29, {57, 60, 65, 69}}, C{36, {55, 60, 64, 67}},
    G{31, {55, 59, 62, 67}}, DM{38, {57, 62, 65, 69}}, EM{28, {55, 59, 64, 67}};
// clang-format off
constexpr Chord CHORDS[BARS] = {AM, F, C,  G,  AM, F, DM, EM,
                                AM, F, C,  G,  AM, F, DM, EM,
                                F,  G, EM, AM, F,  G, C,  EM};

struct Note {
    float pitch; // 0 for a rest
    int steps;
};

// ComposeMusic lays TUNE end to end from this bar. Its steps add up to 256, sixteen bars, which
// fills bars 8 to 23 exactly. Changing the length of one note shifts every later one, so keep each
// bar's sum at 16.
constexpr int TUNE_FIRST_BAR = 8;
// Four bars to two lines.
constexpr Note TUNE[] = {
    {76, 6}, {74, 2}, {72, 4}, {74, 2}, {76, 2},   {77, 6}, {76, 2}, {72, 6}, {0, 2},
    {76, 6}, {79, 2}, {76, 4}, {74, 2}, {72, 2},   {74, 10}, {0, 2}, {71, 2}, {74, 2},
    {76, 6}, {74, 2}, {72, 4}, {76, 2}, {79, 2},   {81, 6}, {79, 2}, {77, 4}, {76, 4},
    {77, 6}, {76, 2}, {74, 4}, {72, 4},            {71, 10}, {0, 2}, {76, 2}, {79, 2},
    {81, 3}, {81, 3}, {84, 4}, {81, 2}, {79, 4},   {79, 3}, {79, 3}, {83, 4}, {79, 2}, {74, 4},
    {76, 3}, {79, 3}, {83, 4}, {84, 2}, {83, 4},   {81, 10}, {0, 2}, {76, 2}, {79, 2},
    {81, 3}, {81, 3}, {84, 4}, {86, 2}, {84, 4},   {83, 3}, {83, 3}, {86, 4}, {83, 2}, {79, 4},
    {84, 6}, {83, 2}, {79, 4}, {76, 4},            {79, 6}, {76, 8}, {0, 2}};
// clang-format on

// Long notes dip under every kick, which makes the track pump. They fall in the last 10 ms before
// it, since a fall in one sample would tick.
float Duck(float time) {
    constexpr float LOW = 0.35f, FALL = 0.01f, RISE = 0.2f;
    // Counts from the start of the voice, so it matches the kicks only for voices that start on a
    // beat, as the pad does.
    const float sinceKick = std::fmod(time, BEAT);
    // Halfway through the fall, 5 ms before the kick, the level is midway between 1 and 0.35, or
    // 0.675.
    if (BEAT - sinceKick < FALL)
        return Lerp(1.0f, LOW, SmoothStep(1 - (BEAT - sinceKick) / FALL));
    return Lerp(LOW, 1.0f, SmoothStep(sinceKick / RISE));
}

void Kick(Tape& tape, double start) {
    Oscillator skin;
    tape.Add(start, 0.3f, [&](float time) {
        // The pitch drops from 190 Hz towards 50, passing about 101 Hz after 22 ms. The oscillator
        // adds up its phase, which a moving pitch needs; Sine(hertz * time) would jump about.
        return skin.Sine(50 + 140 * std::exp(-time * 45)) * Pluck(time, 0.1f, 0.001f);
    });
}

// The drums all draw on one Noise, so no two hits are alike, and adding or moving a hit changes
// the noise of all that follow.
void Snare(Tape& tape, Noise& noise, double start, float level) {
    Filter wires;
    tape.Add(start, 0.35f, [&](float time) {
        return level * (wires.BandPass(noise.Next(), 2800, 0.6f) * Pluck(time, 0.075f, 0.001f) +
                        0.5f * Sine(190 * time) * Pluck(time, 0.04f, 0.001f));
    });
}

void Cymbal(Tape& tape, Noise& noise, double start, float level, float decay, float pan) {
    Filter metal;
    const auto voice = [&](float time) {
        return level * metal.BandPass(noise.Next(), 9000, 1.2f) * Pluck(time, decay, 0.001f);
    };
    // After five decays less than 1% of the level is left, so the cut is not heard.
    tape.Add(start, 5 * decay, voice, pan);
}

void AddDrums(Tape& tape, Noise& noise, int bar) {
    // Bars 7, 15 and 23 lead into the next section, and bars 0, 8 and 16 open with a long crash.
    const bool fill = bar % 8 == 7;
    if (bar % 8 == 0)
        Cymbal(tape, noise, bar * BAR, 0.4f, 0.5f, -0.3f);
    for (int step = 0; step < STEPS_PER_BAR; ++step) {
        const double start = double(bar) * BAR + step * STEP;
        if (step % 4 == 0)
            Kick(tape, start);
        // Beats two and four. In a fill, steps 10, 11, 13, 14 and 15 add hits that grow from 0.4
        // to 0.6, while step 12 keeps the full snare.
        if (step % 8 == 4)
            Snare(tape, noise, start, 0.75f);
        else if (fill && step >= 10)
            Snare(tape, noise, start, 0.04f * float(step));
        // The longer hat falls between the kicks, on the right. From bar 4 the remaining steps get
        // a short tick on the left.
        if (step % 4 == 2)
            Cymbal(tape, noise, start, 0.3f, 0.05f, 0.3f);
        else if (bar >= 4)
            Cymbal(tape, noise, start, 0.15f, 0.014f, -0.3f);
    }
}

// Eighth notes that leap the octave off the beat.
void AddBass(Tape& tape, int bar) {
    for (int step = 0; step < STEPS_PER_BAR; step += 2) {
        const bool offBeat = step % 4 == 2;
        const float hertz = Hertz(CHORDS[bar].bass + (offBeat ? 12 : 0));
        Oscillator saw;
        Filter filter;
        // Notes come every two steps and last 1.8, which leaves a small gap between them.
        tape.Add(double(bar) * BAR + step * STEP, 1.8f * STEP, [&](float time) {
            const float growl =
                filter.LowPass(saw.Saw(hertz), 260 + 1300 * Pluck(time, 0.06f), 1.4f);
            return (growl - 0.4f * Sine(hertz * time)) * Pluck(time, 0.4f) *
                   (offBeat ? 0.4f : 0.28f);
        });
    }
}

// The two sides are tuned slightly apart, for width.
void AddPad(Tape& tape, int bar) {
    for (const float side : {-1.0f, 1.0f}) {
        std::array<Oscillator, 4> saws;
        std::array<float, 4> hertz;
        // Alternate notes are tuned in opposite directions, so neither side is sharp as a whole.
        // Each note differs by 0.16 of a semitone between left and right.
        for (size_t i = 0; i < saws.size(); ++i)
            hertz[i] = Hertz(CHORDS[bar].notes[i] + (i % 2 ? 0.08f : -0.08f) * side);
        Filter filter;
        const auto voice = [&](float time) {
            float sum = 0;
            for (size_t i = 0; i < saws.size(); ++i)
                sum += saws[i].Saw(hertz[i]);
            // The last eight bars open the filter, so the pad brightens for the answer.
            return 0.11f * filter.LowPass(sum, bar < 16 ? 1300 : 2200) * Duck(time) *
                   Clamp01(time / 0.03f);
        };
        tape.Add(double(bar) * BAR, BAR, voice, 0.8f * side);
    }
}

// A plucked or held note, with echoes that bounce from side to side.
void AddEchoing(Tape& tape, double start, float note, float length, float decay, float level) {
    const float hertz = Hertz(note);
    // Echoes follow 0.36 s and 0.72 s after the note, at 38% and 14% of its level: first left,
    // then right.
    for (int echo = 0; echo < 3; ++echo) {
        Oscillator first, second(0.25f);
        Filter filter;
        const float gain = level * std::pow(0.38f, float(echo));
        const auto voice = [&](float time) {
            // The vibrato takes half a second to reach its full 0.6%, so held notes waver and the
            // short arpeggio notes hardly do.
            const float pitch = hertz * (1 + 0.006f * Clamp01(2 * time) * Sine(5.5f * time));
            const float envelope = Pluck(time, decay, 0.005f) * Clamp01((length - time) / 0.04f);
            const float wave = first.Saw(pitch) + second.Saw(pitch * 1.005f);
            // The filter closes as the note fades, and opens less for each echo: at full envelope
            // it reaches 3700, 2300 and 1833 Hz.
            return gain * envelope * filter.LowPass(wave, 900 + 2800 * envelope / float(1 + echo));
        };
        tape.Add(start + echo * 3 * STEP, length, voice, echo == 0 ? 0 : echo == 1 ? -0.8f : 0.8f);
    }
}

void AddArpeggio(Tape& tape, int bar) {
    // Indices into Chord::notes, played twice a bar and an octave up. Over A minor this gives 69,
    // 76, 81, 72, 76, 81, 72, 76.
    constexpr size_t ORDER[] = {0, 2, 3, 1, 2, 3, 1, 2};
    const float level = bar < TUNE_FIRST_BAR ? 0.17f : 0.09f;
    for (int step = 0; step < STEPS_PER_BAR; ++step)
        AddEchoing(tape, double(bar) * BAR + step * STEP, CHORDS[bar].notes[ORDER[step % 8]] + 12,
                   1.3f * STEP, 0.06f, level);
}

void ComposeMusic(Tape& tape) {
    Noise noise(5);
    for (int bar = 0; bar < BARS; ++bar) {
        AddDrums(tape, noise, bar);
        AddBass(tape, bar);
        AddPad(tape, bar);
        AddArpeggio(tape, bar);
    }
    // Counts from the start of the track: step 128 falls at 15.36 s.
    int step = TUNE_FIRST_BAR * STEPS_PER_BAR;
    for (const Note& note : TUNE) {
        if (note.pitch > 0)
            AddEchoing(tape, double(step) * STEP, note.pitch, float(note.steps) * STEP, 1.2f, 0.2f);
        // Rests advance the step too; they only skip the sound.
        step += note.steps;
    }
    // Must come last, as it rescales the whole mix. The levels above therefore matter only
    // relative to each other.
    tape.Master(0.9f, 1.3f);
}

} // namespace

void RegisterMusic() {
    // The length is exactly 24 bars, 46.08 s, so echoes and tails of the last bar wrap into the
    // first and the track loops. The pans need two channels: with one, Tape::Add would apply the
    // left gain alone.
    RegisterSound("Music", double(BARS) * BAR, ComposeMusic, Sound::STEREO);
}
