// Effects and music from oscillators, filtered noise and envelopes. All
// randomness comes from a fixed-seed generator so the bytes repeat.
#include "audio.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "canvas.h"

namespace vlm2::media {

namespace {

// Builds every sound as a buffer of float samples and packs it as WAV bytes at the end. The effect
// recipes run noise, filters and tones through envelopes, mix them by adding into one buffer, and
// let normalise set the final level, so the amplitudes inside a recipe matter only relative to
// each other. make_music works the same way from a Song, except that its notes and drums wrap
// round the buffer's end. Filters and generators are local objects that start afresh for each
// sound; the wave tables are cached between calls. wav_file comes last and expects samples already
// scaled to -1..1.
constexpr double TAU = 6.283185307179586;

// The fraction is cut off, not rounded: 0.35 s is 7717.5 samples and gives 7717.
int samples_for(double seconds) { return static_cast<int>(seconds * SAMPLE_RATE); }

// Noise in -1..1.
struct Noise {
    // Dividing 0..65535 by 32768 and taking off 1 gives -1 up to just under 1, so the noise is
    // centred on zero.
    Lcg rnd;
    explicit Noise(std::uint32_t seed) : rnd(seed) {}
    float next() { return static_cast<float>(rnd.below(65536)) / 32768.0f - 1.0f; }
};

// State-variable filter giving a band-pass or low-pass output.
struct Svf {
    // Both values carry over from sample to sample, so each sound needs its own filter and must
    // call run exactly once per sample, in order.
    double low = 0, band = 0;
    double run(double in, double freq, double q) {
        // The filter is stable only while f stays below 2 - 1/q; keep a margin.
        const double f =
            std::min(2 * std::sin(M_PI * std::min(freq, SAMPLE_RATE / 6.0) / SAMPLE_RATE), 0.8 * (2 - 1 / q));
        // The order matters: low takes the previous band, and high then uses the new low.
        // Frequencies above a sixth of the sample rate (3675 Hz) act like 3675 Hz, and a low q can
        // lower that limit further.
        low += f * band;
        const double high = in - low - band / q;
        band += f * high;
        return band;
    }
};

// A one-pole low-pass: each call moves y a fixed fraction of the way towards x. At 3 Hz the
// fraction is about 0.00085, so y needs some 50 ms to cover most of a jump; crowd uses this to
// smooth its loudness.
struct OnePole {
    double y = 0;
    double run(double x, double freq) {
        const double a = 1 - std::exp(-TAU * freq / SAMPLE_RATE);
        y += a * (x - y);
        return y;
    }
};

// Scales the buffer so that its largest magnitude becomes `peak`. A silent or empty buffer has m =
// 0 and is left alone, which avoids a division by zero.
void normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s) v *= peak / m;
}

// Attack-decay envelope with a smooth start and a clean end at zero.
double env(int i, int n, double attack, double release) {
    // Times are in seconds from the start and to the end of an n-sample sound. The first sample is
    // 0 whenever there is an attack, and the last is one step above 0. In a sound shorter than
    // attack plus release the two ramps overlap and multiply. An attack or release of 0 switches
    // that ramp off.
    const double t = static_cast<double>(i) / SAMPLE_RATE, left = static_cast<double>(n - i) / SAMPLE_RATE;
    double e = 1;
    if (attack > 0 && t < attack) e *= t / attack;
    if (release > 0 && left < release) e *= left / release;
    return e;
}

// A crowd: many band-passed noise voices whose loudness swells, plus a bed.
std::vector<float> crowd(double seconds, std::uint32_t seed, double centre, double excitement, double attack,
                         double release, double vowel_from, double vowel_to) {
    const int n = samples_for(seconds);
    std::vector<float> out(n);
    Noise noise(seed);
    Svf bed, v1, v2;
    OnePole swell, soft1, soft2;
    // The loudness has its own generator, seeded one higher, so that drawing a new target does not
    // shift the noise sequence.
    Lcg rnd(seed + 1);
    double target = 0.5;
    for (int i = 0; i < n; ++i) {
        // A new loudness target every 2205 samples, a tenth of a second. With excitement 1.0 it
        // lies between 0.5 and just under 1; with 0.4 it never passes 0.7. The swell filter glides
        // towards it from 0, which also softens the start.
        if (i % 2205 == 0) target = 0.5 + excitement * static_cast<double>(rnd.below(1000)) / 2000.0;
        const double level = swell.run(target, 3.0);
        const double t = static_cast<double>(i) / n;
        const double vowel = vowel_from + (vowel_to - vowel_from) * t;
        // One noise sample feeds all three filters: a fixed band at `centre` for the bed, and two
        // bands at the vowel frequency and 2.6 times it, which slide together from `vowel_from` to
        // `vowel_to` over the whole sound.
        const double x = noise.next();
        double s = bed.run(x, centre, 0.7) * 0.6;
        s += v1.run(x, vowel, 2.0) * 0.5;
        s += v2.run(x, vowel * 2.6, 1.8) * 0.25;
        // A crowd heard from the pitch: the hiss of the noise rolled off.
        s = soft2.run(soft1.run(s, 2600), 2600);
        out[i] = static_cast<float>(s * level * env(i, n, attack, release));
    }
    normalise(out, 0.85f);
    return out;
}

// Time restarts at 0 for each blast, so all blasts of one call are identical. The gap is in
// seconds and goes between blasts only.
std::vector<float> whistle(double seconds, int blasts, double gap) {
    const int blast = samples_for(seconds), pause = samples_for(gap);
    std::vector<float> out;
    for (int b = 0; b < blasts; ++b) {
        for (int i = 0; i < blast; ++i) {
            const double t = static_cast<double>(i) / SAMPLE_RATE;
            // The pea's trill: the pitch warbles and the loudness flutters.
            const double f = 3150 + 60 * std::sin(TAU * 32 * t);
            const double trill = 0.7 + 0.3 * std::sin(TAU * 32 * t);
            out.push_back(static_cast<float>(std::sin(TAU * f * t) * trill * env(i, blast, 0.01, 0.04)));
        }
        // No pause follows the last blast, so a caller that joins two whistles has to add its own.
        if (b + 1 < blasts) out.insert(out.end(), pause, 0.0f);
    }
    normalise(out, 0.8f);
    return out;
}

std::vector<float> kick(double seconds, double from, double to, double noise_amount, std::uint32_t seed) {
    const int n = samples_for(seconds);
    std::vector<float> out(n);
    Noise noise(seed);
    OnePole lp;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        // Here t runs from 0 to 1 over the sound, so the decay rates below are relative to its
        // length and a shorter kick dies away faster in real time.
        const double t = static_cast<double>(i) / n;
        // The pitch drops quickly and then settles: for hardball it starts at 190 Hz and is
        // already near 62 Hz halfway through, close to its final 55.
        const double f = to + (from - to) * std::exp(-6 * t);
        // The phase is summed step by step, so the wave stays continuous while its frequency
        // changes.
        phase += TAU * f / SAMPLE_RATE;
        const double e = std::exp(-8 * t) * env(i, n, 0.001, 0.01);
        const double thump = std::sin(phase);
        // The slap has faded to about 2 % after a tenth of the sound, which leaves only the low
        // thump.
        const double slap = lp.run(noise.next(), 2500) * std::exp(-40 * t);
        out[i] = static_cast<float>((thump + noise_amount * slap * 3) * e);
    }
    normalise(out, 0.9f);
    return out;
}

// Adds to what is already in the buffer, so layers can be stacked in any order. A tone that runs
// past the end is cut there, before its release. `start` is a sample index and must not be
// negative; `decay` is per second, and 0 holds the level.
void add_tone(std::vector<float>& out, int start, double seconds, double freq, double amp, double decay) {
    const int n = samples_for(seconds);
    for (int i = 0; i < n && start + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        out[start + i] +=
            static_cast<float>(amp * std::sin(TAU * freq * t) * std::exp(-decay * t) * env(i, n, 0.002, 0.01));
    }
}

// Each call makes a new generator and filter, so equal arguments give the same burst. Callers
// therefore pass a different seed for every burst that should sound different.
void add_noise(std::vector<float>& out, int start, double seconds, double centre, double q, double amp, double decay,
               std::uint32_t seed) {
    const int n = samples_for(seconds);
    Noise noise(seed);
    Svf f;
    for (int i = 0; i < n && start + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        out[start + i] +=
            static_cast<float>(amp * f.run(noise.next(), centre, q) * std::exp(-decay * t) * env(i, n, 0.002, 0.01));
    }
}

std::vector<float> hardball() { return kick(0.16, 190, 55, 0.9, 11); }
std::vector<float> normball() { return kick(0.12, 150, 60, 0.5, 12); }
std::vector<float> boolit() { return crowd(1.6, 21, 350, 0.4, 0.3, 0.5, 320, 290); }
std::vector<float> bigooh() { return crowd(2.2, 22, 500, 0.8, 0.15, 0.9, 380, 620); }
std::vector<float> cheer() { return crowd(3.0, 23, 1400, 1.0, 0.2, 1.0, 900, 1100); }
std::vector<float> inicheer() { return crowd(4.0, 24, 1200, 0.9, 1.2, 1.2, 800, 1000); }
std::vector<float> ooh() { return crowd(1.3, 26, 450, 0.5, 0.12, 0.6, 400, 560); }
std::vector<float> roar() { return crowd(4.0, 27, 1000, 1.0, 0.1, 1.5, 700, 900); }

std::vector<float> jeer() {
    std::vector<float> out = crowd(2.6, 25, 700, 0.7, 0.2, 0.8, 330, 300);
    // Whistling from the terraces: a few wavering tones.
    for (int w = 0; w < 5; ++w) {
        // The tones start 0.35 s apart and last 0.9 s, so up to three overlap. The last one starts
        // at 1.6 s and ends at 2.5 s, inside the 2.6 s of crowd noise.
        const int start = samples_for(0.2 + 0.35 * w);
        const int n = samples_for(0.9);
        for (int i = 0; i < n && start + i < static_cast<int>(out.size()); ++i) {
            const double t = static_cast<double>(i) / SAMPLE_RATE;
            const double f = 1800 + 300 * w - 500 * t + 40 * std::sin(TAU * 6 * t);
            out[start + i] += static_cast<float>(0.12 * std::sin(TAU * f * t) * env(i, n, 0.05, 0.3));
        }
    }
    // The crowd was already normalised by itself; the added tones can push it over the peak, so
    // the mix is scaled again.
    normalise(out, 0.85f);
    return out;
}

std::vector<float> door_close() {
    std::vector<float> out(samples_for(0.6));
    // Three layers: a 70 Hz thud, a broad noise burst with it, and a short high click 50 ms later
    // for the latch.
    add_tone(out, 0, 0.5, 70, 0.9, 12);
    add_noise(out, 0, 0.25, 400, 1.0, 1.2, 25, 31);
    add_noise(out, samples_for(0.05), 0.05, 3000, 3.0, 0.4, 60, 32);
    normalise(out, 0.9f);
    return out;
}

std::vector<float> door_open() {
    const int n = samples_for(0.8);
    std::vector<float> out(n);
    double phase = 0;
    Svf body;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // The hinge creaks: a buzzy tone gliding up and wobbling.
        const double f = 180 + 220 * t / 0.8 + 25 * std::sin(TAU * 9 * t);
        // Phase counts whole cycles here, not radians, so its fractional part gives the sawtooth
        // directly: 0.25 becomes -0.5 and 0.75 becomes 0.5.
        phase += f / SAMPLE_RATE;
        const double saw = 2 * (phase - std::floor(phase)) - 1;
        out[i] = static_cast<float>(body.run(saw, 900, 2.0) * env(i, n, 0.05, 0.2) * 0.6);
    }
    add_noise(out, 0, 0.04, 2500, 3.0, 0.6, 80, 33);
    normalise(out, 0.85f);
    return out;
}

std::vector<float> construction() {
    std::vector<float> out(samples_for(1.8));
    // Six blows 0.28 s apart. The last starts at 1.45 s and its tones end at 1.7 s, within the
    // buffer. The seed changes with k so that the noise differs from blow to blow, while the two
    // tones, whose frequencies are in no simple ratio, give each the same metallic ring.
    for (int k = 0; k < 6; ++k) {
        const int start = samples_for(0.05 + 0.28 * k);
        add_noise(out, start, 0.08, 1200, 1.0, 1.0, 50, 40 + k);
        add_tone(out, start, 0.25, 1870, 0.25, 18);
        add_tone(out, start, 0.25, 2730, 0.15, 22);
    }
    normalise(out, 0.9f);
    return out;
}

std::vector<float> till() {
    std::vector<float> out(samples_for(1.1));
    add_noise(out, 0, 0.25, 1500, 1.5, 0.8, 10, 50);  // the drawer slides
    for (int k = 0; k < 3; ++k) add_noise(out, samples_for(0.03 + 0.06 * k), 0.03, 3000, 2.0, 0.4, 60, 51 + k);
    // The bell is three tones at roughly 1, 1.5 and 2 times the lowest frequency, the higher ones
    // quieter and faster to fade.
    add_tone(out, samples_for(0.3), 0.8, 2093, 0.6, 5);
    add_tone(out, samples_for(0.3), 0.8, 3136, 0.3, 6);
    add_tone(out, samples_for(0.3), 0.8, 4186, 0.15, 7);
    normalise(out, 0.85f);
    return out;
}

std::vector<float> turn_page() {
    const int n = samples_for(0.4);
    std::vector<float> out(n);
    Noise noise(60);
    Svf f;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        // The centre climbs from 1500 towards 4500 Hz, but the filter's own limit halts the rise
        // at about 3400 Hz. The half sine in the next step serves as the envelope and fades the
        // sound in and out.
        const double centre = 1500 + 3000 * t;
        out[i] = static_cast<float>(f.run(noise.next(), centre, 1.2) * std::sin(M_PI * t));
    }
    normalise(out, 0.7f);
    return out;
}

std::vector<float> fax() {
    std::vector<float> out(samples_for(2.2));
    // Handshake: alternating tones, then a scrambled burst.
    for (int k = 0; k < 4; ++k) add_tone(out, samples_for(0.25 * k), 0.2, k % 2 ? 2100 : 1100, 0.5, 0);
    const int start = samples_for(1.05), n = samples_for(1.0);
    Lcg rnd(61);
    double phase = 0, f = 1500;
    for (int i = 0; i < n; ++i) {
        // A new random pitch from 1300 to 2299 Hz every 110 samples, about 200 times a second. The
        // summed phase keeps the wave unbroken across each change.
        if (i % 110 == 0) f = 1300 + rnd.below(1000);
        phase += TAU * f / SAMPLE_RATE;
        // This write has no bounds check: the burst runs from 1.05 to 2.05 s in a buffer of 2.2 s.
        // Keep that true when changing either length.
        out[start + i] += static_cast<float>(0.4 * std::sin(phase) * env(i, n, 0.01, 0.05));
    }
    normalise(out, 0.7f);
    return out;
}

std::vector<float> filing() {
    std::vector<float> out(samples_for(0.9));
    add_noise(out, 0, 0.6, 600, 0.8, 0.9, 2, 70);  // runners rolling
    // The thud and the click both start at 0.6 s, the moment the rolling noise ends, as the drawer
    // hits its stop.
    add_tone(out, samples_for(0.6), 0.3, 90, 0.8, 15);
    add_noise(out, samples_for(0.6), 0.08, 1800, 2.0, 0.6, 40, 71);
    normalise(out, 0.85f);
    return out;
}

std::vector<float> folder() {
    std::vector<float> out(samples_for(0.35));
    add_noise(out, 0, 0.3, 800, 0.9, 1.0, 18, 80);
    add_tone(out, 0, 0.2, 120, 0.5, 20);
    normalise(out, 0.8f);
    return out;
}

std::vector<float> paper() {
    const int n = samples_for(0.7);
    std::vector<float> out(n);
    Noise noise(90);
    Svf f;
    Lcg rnd(91);
    double crackle = 0;
    for (int i = 0; i < n; ++i) {
        // The loudness jumps to a new value between 0.3 and 1 every 400 samples, about 18 ms. It
        // is not smoothed, and these steps make the crackle.
        if (i % 400 == 0) crackle = 0.3 + rnd.below(700) / 1000.0;
        out[i] = static_cast<float>(f.run(noise.next(), 3500, 0.8) * crackle * env(i, n, 0.03, 0.15));
    }
    normalise(out, 0.7f);
    return out;
}

std::vector<float> phone() {
    const int n = samples_for(2.4);
    std::vector<float> out(n);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // A ring cycle lasts 1.2 s: sound from 0 to 0.35 s and from 0.45 to 0.8 s, then silence,
        // so the 2.4 s hold two cycles. Skipped samples keep the zero they were created with.
        const double cycle = std::fmod(t, 1.2);
        if (cycle >= 0.8) continue;
        // Two bursts of 0.4 s with a short gap, the bell trembling at 20 Hz.
        const bool on = cycle < 0.35 || (cycle >= 0.45);
        if (!on) continue;
        // The tremble switches the level between 0.5 and 1, so the tone never falls silent within
        // a burst.
        const double a = 0.5 + 0.5 * (std::sin(TAU * 20 * t) > 0 ? 1 : 0);
        const double s = std::sin(TAU * 440 * t) + std::sin(TAU * 480 * t);
        // A 5 ms ramp at the start and end of the 0.8 s sounding part avoids a click there.
        const double edge = std::min(1.0, std::min(cycle, 0.8 - cycle) / 0.005);
        out[i] = static_cast<float>(0.35 * s * a * edge);
    }
    normalise(out, 0.75f);
    return out;
}

std::vector<float> tv() {
    std::vector<float> out(samples_for(0.9));
    add_noise(out, 0, 0.03, 2000, 1.0, 1.0, 50, 100);                // the switch
    add_noise(out, samples_for(0.05), 0.4, 5000, 0.5, 0.5, 6, 101);  // static
    // Decay 0 holds the tone steady until its 10 ms release.
    add_tone(out, samples_for(0.45), 0.4, 1000, 0.5, 0);
    normalise(out, 0.75f);
    return out;
}

std::vector<float> whis3() {
    // Full time: two short blasts and a long one.
    std::vector<float> a = whistle(0.35, 2, 0.18);
    std::vector<float> b = whistle(1.1, 1, 0);
    // whistle adds no pause after its last blast, so the gap before the long one is put in here.
    // Both parts were normalised to the same peak, so they match in loudness.
    a.insert(a.end(), samples_for(0.18), 0.0f);
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<float> whishort() { return whistle(0.3, 1, 0); }
std::vector<float> whislong() { return whistle(1.3, 1, 0); }

// ---------------------------------------------------------------- music

struct Song {
    double bpm;
    int root;  // MIDI note of the key
    bool minor;
    // One triad per bar, so the number of entries sets the length of the song. The first number of
    // each triad is the bass note.
    std::vector<std::vector<int>> chords;  // scale-degree triads per bar (semitones over the root)
    std::uint32_t seed;
    int lead_wave;  // 0 square, 1 pulse, 2 triangle
};

// Kind 0 is a kick, 1 a snare and anything else a hi-hat. The two noise kinds draw one number per
// sample from the caller's generator, which make_music also uses for the melody, so adding, moving
// or resizing such a hit changes the tune after it. The kick draws nothing.
void add_drum(std::vector<float>& loop, double start_s, int kind, Lcg& rnd) {
    const int n = static_cast<int>(loop.size());
    const int start = static_cast<int>(start_s * SAMPLE_RATE);
    const int len = samples_for(kind == 0 ? 0.18 : kind == 1 ? 0.15 : 0.04);
    double phase = 0;
    Svf f;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        double s;
        if (kind == 0) {
            // The kick's pitch falls from 160 to 50 Hz. The phase is in cycles and is turned into
            // radians in the sine.
            phase += (50 + 110 * std::exp(-t * 30)) / SAMPLE_RATE;
            s = std::sin(TAU * phase) * std::exp(-t * 18) * 0.9;
        } else {
            const double x = static_cast<double>(rnd.below(65536)) / 32768.0 - 1.0;
            s = kind == 1 ? f.run(x, 1800, 0.8) * std::exp(-t * 22) * 0.7
                          : f.run(x, 7000, 1.0) * std::exp(-t * 80) * 0.25;
        }
        // The index wraps, so a hit near the end rings on at the start of the loop. The loop must
        // not be empty, as n is the divisor.
        loop[(start + i) % n] += static_cast<float>(s * env(i, len, 0.0005, 0.005));
    }
}

Song song(int track) {
    // Progressions as root offsets of triads in the key.
    const std::vector<int> I = {0, 4, 7}, V = {7, 11, 14}, vi = {9, 12, 16}, IV = {5, 9, 12}, ii = {2, 5, 9};
    const std::vector<int> i_m = {0, 3, 7}, iv_m = {5, 8, 12}, v_m = {7, 10, 14}, VI = {8, 12, 15}, III = {3, 7, 10},
                           VII = {10, 14, 17};
    // Track 1 and any number without a case of its own get the default song. All songs have eight
    // bars.
    switch (track) {
        case 2:
            return {100, 62, false, {ii, V, I, vi, ii, V, I, I}, 202, 2};  // office: relaxed
        case 3:
            return {84, 65, false, {I, IV, V, I, vi, IV, V, I}, 303, 2};  // chairman: stately
        case 4:
            return {132, 64, true, {i_m, VI, III, VII, i_m, VI, v_m, i_m}, 404, 1};  // changing room: urgent
        case 5:
            return {112, 67, false, {I, vi, ii, V, I, vi, IV, V}, 505, 0};  // bank: bouncy
        case 6:
            return {140, 57, true, {i_m, iv_m, VII, III, VI, iv_m, v_m, i_m}, 606, 0};  // match: driving
        default:
            return {120, 60, false, {I, V, vi, IV, I, V, IV, I}, 101, 0};  // front end: anthem
    }
}

}  // namespace

// Note 69 is 440 Hz and each 12 notes double the frequency, so 57 gives 220 Hz. A double argument
// allows pitches between notes.
double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

namespace {

// One cycle of a band-limited wave (harmonics below the Nyquist frequency
// only, so high notes do not alias), built once per wave and pitch.
const std::vector<float>& wave_table(int wave, double freq) {
    // The cache lasts for the whole run. Returning a reference is sound because a std::map does
    // not move its elements when others are added.
    static std::map<std::pair<int, long>, std::vector<float>> tables;
    // Pitches are told apart to a hundredth of a hertz; two that round to the same key share the
    // table of the first.
    const auto key = std::make_pair(wave, std::lround(freq * 100));
    auto it = tables.find(key);
    if (it != tables.end()) return it->second;
    constexpr int SIZE = 1024;
    std::vector<float> t(SIZE, 0.0f);
    // The highest harmonic stays below 0.45 of the sample rate, a little under the Nyquist limit,
    // which leaves room for the vibrato. At 440 Hz this gives 22 harmonics, up to 9680 Hz. The
    // fundamental is kept even when the quotient falls below 1.
    const int top = std::max(1, static_cast<int>(SAMPLE_RATE * 0.45 / freq));
    for (int k = 1; k <= top; ++k) {
        // The Fourier amplitude of harmonic k. Square and triangle have odd harmonics only, and
        // the triangle's alternate in sign: plus for 1, minus for 3, plus for 5. An unknown wave
        // number gives a plain sine.
        double a = 0;
        if (wave == 0)
            a = k % 2 ? 4 / (M_PI * k) : 0;  // square
        else if (wave == 1)
            a = 2 / (M_PI * k) * std::sin(M_PI * k * 0.25) * 2;  // pulse, 25 %
        else if (wave == 2)
            a = k % 2 ? 8 / (M_PI * M_PI * k * k) * ((k / 2) % 2 ? -1 : 1) : 0;  // triangle
        else
            a = k == 1 ? 1 : 0;
        if (a == 0) continue;
        for (int i = 0; i < SIZE; ++i)
            t[i] += static_cast<float>(a * (wave == 1 ? std::cos(TAU * k * i / SIZE) : std::sin(TAU * k * i / SIZE)));
    }
    return tables.emplace(key, std::move(t)).first->second;
}

}  // namespace

void add_note(std::vector<float>& loop, double start_s, double len_s, double freq, double amp, int wave, double decay) {
    const int n = static_cast<int>(loop.size());
    const int start = static_cast<int>(start_s * SAMPLE_RATE), len = static_cast<int>(len_s * SAMPLE_RATE);
    const std::vector<float>& table = wave_table(wave, freq);
    const int size = static_cast<int>(table.size());
    double phase = 0;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // The vibrato swings the pitch by 0.4 % at 5.5 Hz and fades in over the first quarter
        // second, so short notes stay almost steady.
        const double vib = 1 + 0.004 * std::sin(TAU * 5.5 * t) * std::min(1.0, t * 4);
        phase += freq * vib / SAMPLE_RATE;
        // Keeping the phase within 0..1 makes the table index valid and stops precision from
        // dropping over a long note.
        phase -= std::floor(phase);
        const double pos = phase * size;
        const int i0 = static_cast<int>(pos) % size;
        const double frac = pos - std::floor(pos);
        // Interpolates between neighbouring table entries: phase 0.1 is position 102.4, so 0.6 of
        // entry 102 and 0.4 of entry 103. The entry after the last is the first, as the table
        // holds one cycle.
        const double s = (table[i0] * (1 - frac) + table[(i0 + 1) % size] * frac) * 0.6;
        const double e = std::exp(-decay * t) * env(i, len, 0.004, 0.03);
        loop[(start + i) % n] += static_cast<float>(s * amp * e);
    }
}

std::vector<std::uint8_t> wav_file(const std::vector<float>& samples) {
    std::vector<std::uint8_t> out;
    // Bytes go out lowest first, as RIFF requires, whatever the byte order of the machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // An even count of samples needs no RIFF pad byte, which the music stream
    // would play as a sample.
    const auto n = static_cast<std::uint32_t>(samples.size() + (samples.size() & 1));
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 bytes of the 44-byte header, hence 36. Three samples give
    // n = 4, a size of 40 and a file of 48 bytes.
    u32(36 + n);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(SAMPLE_RATE);
    u32(SAMPLE_RATE);  // bytes per second
    u16(1);            // block align
    u16(8);            // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(n);
    for (float s : samples) {
        const double v = std::clamp(static_cast<double>(s), -1.0, 1.0);
        // 8-bit WAV is unsigned with silence at 128: -1 becomes 1, 0 becomes 128, 0.5 becomes 192
        // and 1 becomes 255.
        out.push_back(static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v * 127.0)) + 128, 0, 255)));
    }
    // The filler is the silence value and is already counted in n, so the data size matches the
    // bytes written.
    if (samples.size() & 1) out.push_back(128);
    return out;
}

const std::vector<Effect>& effects() {
    // Built on the first call and kept, so the returned reference stays valid. It holds function
    // pointers: no sound is computed until a caller runs `make`.
    static const std::vector<Effect> LIST = {
        {"hardball.wav", hardball},
        {"normball.wav", normball},
        {"boolit.wav", boolit},
        {"bigooh.wav", bigooh},
        {"cheer.wav", cheer},
        {"inicheer.wav", inicheer},
        {"jeer.wav", jeer},
        {"ooh.wav", ooh},
        {"roar.wav", roar},
        {"doorclse.wav", door_close},
        {"dooropen.wav", door_open},
        {"const.wav", construction},
        {"till.wav", till},
        {"turn.wav", turn_page},
        {"fax.wav", fax},
        {"filing.wav", filing},
        {"folder.wav", folder},
        {"paper.wav", paper},
        {"phone.wav", phone},
        {"tv.wav", tv},
        {"whis3.wav", whis3},
        {"whishort.wav", whishort},
        {"whislong.wav", whislong},
    };
    return LIST;
}

std::vector<float> make_music(int track) {
    const Song s = song(track);
    const double beat = 60.0 / s.bpm;
    const int bars = static_cast<int>(s.chords.size());
    // A whole number of samples per sixteenth keeps every note on the grid.
    const int sixteenth = static_cast<int>(std::lround(beat / 4 * SAMPLE_RATE));
    const double step = static_cast<double>(sixteenth) / SAMPLE_RATE;
    std::vector<float> loop(static_cast<std::size_t>(sixteenth) * 16 * bars, 0.0f);
    // Drums and melody share this generator, so the order of the draws below is part of the tune.
    Lcg rnd(s.seed);
    const std::vector<int> scale =
        s.minor ? std::vector<int>{0, 2, 3, 5, 7, 8, 10} : std::vector<int>{0, 2, 4, 5, 7, 9, 11};
    int degree = 2;  // the melody walks the scale, drawn to the chord tones
    for (int bar = 0; bar < bars; ++bar) {
        const auto& chord = s.chords[bar];
        const double bar_start = bar * 16 * step;
        // Bass: root on the beats, fifth on the off-beats.
        for (int q = 0; q < 4; ++q) {
            // Two octaves below the key. For the first bar of track 1 this is 60 - 24 + 0 = 36
            // and, on every second beat, 43.
            const int note = s.root - 24 + chord[0] + (q % 2 ? 7 : 0);
            add_note(loop, bar_start + q * 4 * step, 3.5 * step, midi_hz(note), 0.32, 2, 2.0);
        }
        // Chord stabs on 2 and 4 (and the "and" of 4 in the faster songs).
        for (int q : {1, 3}) {
            for (int k = 0; k < 3; ++k)
                add_note(loop, bar_start + q * 4 * step, 2 * step, midi_hz(s.root - 12 + chord[k]), 0.07, 1, 6.0);
        }
        // Drums.
        for (int x = 0; x < 16; ++x) {
            const double t = bar_start + x * step;
            // The kick falls on steps 0 and 8, and in songs over 125 bpm also on 6 and 14. The
            // snare takes 4 and 12, the hi-hat every even step.
            if (x % 8 == 0 || (s.bpm > 125 && x % 8 == 6)) add_drum(loop, t, 0, rnd);
            if (x % 8 == 4) add_drum(loop, t, 1, rnd);
            if (x % 2 == 0) add_drum(loop, t, 2, rnd);
        }
        // Lead: a rhythm of eighths and quarters, resolving on the chord at the bar's end.
        int x = 0;
        while (x < 16) {
            // Step 12 always gets a quarter, which fills the bar exactly; elsewhere one note in
            // three is a quarter. At step 12 the test stops early and draws no number.
            const int len = (x == 12 || rnd.below(3) == 0) ? 4 : 2;
            // Leaves the last two steps of the song free when the rhythm lands on 14, so no lead
            // note starts right before the seam.
            if (x >= 14 && bar == bars - 1) break;
            const int move = rnd.below(5) - 2;
            // The walk moves at most two scale steps and stays within 0..11, about an octave and a
            // half. Degrees from 7 up are in the next octave: in major, degree 9 is 12 + 4 = 16
            // semitones.
            degree = std::clamp(degree + move, 0, 11);
            // On strong beats snap to the nearest chord tone.
            int semis = (degree / 7) * 12 + scale[degree % 7];
            if (x % 4 == 0) {
                // Tries each chord tone and its octave above; on a tie the earlier one stays. With
                // chord 7, 11, 14 and a melody at 16, the result is 14. Only the sounding pitch
                // changes: `degree` keeps its value, so the walk goes on from where it was.
                int best = chord[0];
                for (int c : chord)
                    for (int o : {0, 12})
                        if (std::abs(c + o - semis) < std::abs(best - semis)) best = c + o;
                semis = best;
            }
            // One note in eight becomes a rest. The position still advances, so the rhythm is
            // kept.
            if (rnd.below(8) != 0)
                add_note(loop, bar_start + x * step, (len - 0.3) * step, midi_hz(s.root + semis), 0.16, s.lead_wave,
                         1.5);
            x += len;
        }
    }
    normalise(loop, 0.8f);
    return loop;
}

}  // namespace vlm2::media
