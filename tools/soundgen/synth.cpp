/*
 * Builds sounds by adding tones and filtered noise into one buffer of samples, then brings the
 * result to a set level. Note and Noise work out one sample at a time and hand it to Add, which
 * wraps or drops positions outside the buffer. Echo and the levelling act on what the buffer holds
 * at that moment, so they follow the notes, with levelling last. The noise state carries over
 * between calls, so the order of Noise calls affects the exact samples.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {
constexpr float PI = 3.14159265358979f;

// Phase counts cycles, and only its fraction matters. The triangle starts at its peak of 1, so it
// relies on the envelope's attack to begin without a click.
float Oscillator(Wave wave, float phase, float brightness) {
  float p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(2 * PI * p);
    case Wave::Triangle: return 4 * std::fabs(p - 0.5f) - 1;
    // Square and saw softened towards a sine by `brightness` below 1, so they do not buzz.
    case Wave::Square: return std::tanh((p < 0.5f ? 1.0f : -1.0f) * 0.2f + std::sin(2 * PI * p) * 3 * brightness);
    case Wave::Saw: return (1 - brightness) * std::sin(2 * PI * p) + brightness * (2 * p - 1);
    case Wave::Noise: break;
  }
  return 0;
}
}  // namespace

// Release is counted back from the end and scales whichever stage is running, so short notes fade
// out too. A zero attack, decay or release never enters its branch, so nothing divides by zero.
float Envelope::At(float t, float length) const {
  if (t < 0 || t > length) return 0;
  float level;
  if (t < attack)
    level = t / attack;
  else if (t < attack + decay)
    level = 1 - (1 - sustain) * (t - attack) / decay;
  else
    level = sustain;
  float left = length - t;
  if (left < release) level *= left / release;
  // Curved, as loudness is heard.
  return level * level;
}

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

Track::Track(float seconds, bool loop) : _samples(static_cast<std::size_t>(seconds * RATE)), _loop(loop) {}

void Track::Add(long index, float value) {
  long n = static_cast<long>(_samples.size());
  // The second modulo brings negative positions into range: with n = 10, -3 becomes 7. A looping
  // track needs at least one sample.
  if (_loop) index = ((index % n) + n) % n;
  if (index >= 0 && index < n) _samples[index] += value;
}

void Track::Note(float start, float length, float from, float to, Wave wave, const Envelope& env, float gain,
                 float brightness) {
  long first = static_cast<long>(start * RATE);
  long count = static_cast<long>(length * RATE);
  double phase = 0;
  for (long i = 0; i < count; ++i) {
    float t = float(i) / RATE;
    float share = length > 0 ? t / length : 0;
    // Pitch slides evenly in octaves, as the ear hears a glide.
    float hz = from * std::pow(to / from, share);
    // Phase is summed step by step, so a sliding pitch causes no jumps in the wave.
    phase += hz / RATE;
    Add(first + i, Oscillator(wave, float(phase), brightness) * env.At(t, length) * gain);
  }
}

void Track::Noise(float start, float length, float fromHz, float toHz, const Envelope& env, float gain) {
  long first = static_cast<long>(start * RATE);
  long count = static_cast<long>(length * RATE);
  float low = 0, low2 = 0;
  for (long i = 0; i < count; ++i) {
    float t = float(i) / RATE;
    float hz = fromHz * std::pow(toHz / fromHz, length > 0 ? t / length : 0);
    // Share of the gap to the input that the low-pass closes with each sample; a higher cutoff
    // brings it nearer to 1.
    float k = 1 - std::exp(-2 * PI * hz / RATE);
    _noise = _noise * 1664525u + 1013904223u;
    // Drops the low bits, the least random ones in this kind of generator, and maps the rest to
    // -1..1.
    float white = float(_noise >> 8) / float(1u << 24) * 2 - 1;
    low += k * (white - low);
    low2 += k * (low - low2);
    Add(first + i, low2 * 2.5f * env.At(t, length) * gain);
  }
}

void Track::Echo(float delay, float feedback, int times) {
  // Repeats are taken from this copy; reading the live buffer would echo the echoes.
  std::vector<float> dry = _samples;
  long step = static_cast<long>(delay * RATE);
  float g = feedback;
  for (int k = 1; k <= times; ++k, g *= feedback)
    for (long i = 0; i < static_cast<long>(dry.size()); ++i) Add(i + step * k, dry[i] * g);
}

float Track::Loudness() const {
  if (_samples.empty()) return -120;
  std::size_t n = _samples.size();
  std::size_t window = std::min<std::size_t>(n, RATE / 10);
  double total = 0, running = 0, loudest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double square = double(_samples[i]) * _samples[i];
    total += square;
    running += square;
    if (i >= window) running -= double(_samples[i - window]) * _samples[i - window];
    if (i + 1 >= window) loudest = std::max(loudest, running / double(window));
  }
  auto db = [](double meanSquare) { return 10 * std::log10(std::max(meanSquare, 1e-12)); };
  // Averages the loudest 0.1 s with the whole track, in dB: -10 and -20 give -15. A brief hit is
  // thus not judged by its quiet tail alone.
  return float((db(loudest) + db(total / double(n))) / 2);
}

void Track::NormaliseLoudness(float loudnessDb, float ceiling) {
  // Scaled, measured again after the bend, twice: the bend takes a little off the loudest parts.
  for (int pass = 0; pass < 3; ++pass) {
    float gain = std::pow(10.0f, (loudnessDb - Loudness()) / 20);
    // Below the knee nothing changes; above it, peaks are bent towards the ceiling, never past it.
    const float knee = ceiling * 0.6f, room = ceiling - knee;
    for (float& s : _samples) {
      float v = std::fabs(s * gain);
      if (v > knee) v = knee + room * std::tanh((v - knee) / room);
      s = std::copysign(v, s);
    }
  }
}

void Track::Normalise(float peak) {
  float most = 0;
  for (float s : _samples) most = std::max(most, std::fabs(s));
  // A silent track has no peak to scale by and is left as it is.
  if (most <= 0) return;
  for (float& s : _samples) s *= peak / most;
}

}  // namespace soundgen
