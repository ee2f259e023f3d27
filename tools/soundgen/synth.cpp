/*
 * Builds sounds by summing enveloped notes and filtered noise into one sample buffer. Notes, noise
 * and echoes all go through the same add step, which wraps or drops samples beyond the ends. Sums
 * may pass 1, so scaling to a peak belongs after the last layer and echo.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {
constexpr float PI = 3.14159265358979f;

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

// Zero `attack`, `decay` or `release` is fine, as its branch is then never taken and nothing
// divides by it. With the defaults and length 0.2, t = 0.055 gives level 0.5, returned as 0.25.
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
  // The second modulo brings negative indices into range: with n = 100, -3 becomes 97 and 105
  // becomes 5.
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
    // Phase is summed step by step because the pitch changes; multiplying the current `hz` by time
    // would bend the glide.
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
    // One-pole filter coefficient: 1000 Hz gives about 0.133. Two such stages in series cut the
    // highs more steeply.
    float k = 1 - std::exp(-2 * PI * hz / RATE);
    // The generator state lives in the track, so later calls continue the sequence, and the same
    // calls in the same order repeat exactly.
    _noise = _noise * 1664525u + 1013904223u;
    float white = float(_noise >> 8) / float(1u << 24) * 2 - 1;
    low += k * (white - low);
    low2 += k * (low - low2);
    Add(first + i, low2 * 2.5f * env.At(t, length) * gain);
  }
}

void Track::Echo(float delay, float feedback, int times) {
  // Reading from a copy keeps echoes from being echoed again; feedback 0.5 gives gains 0.5, 0.25,
  // 0.125.
  std::vector<float> dry = _samples;
  long step = static_cast<long>(delay * RATE);
  float g = feedback;
  for (int k = 1; k <= times; ++k, g *= feedback)
    for (long i = 0; i < static_cast<long>(dry.size()); ++i) Add(i + step * k, dry[i] * g);
}

void Track::Normalise(float peak) {
  float most = 0;
  for (float s : _samples) most = std::max(most, std::fabs(s));
  // A silent track stays as it is, which avoids dividing by zero.
  if (most <= 0) return;
  for (float& s : _samples) s *= peak / most;
}

}  // namespace soundgen
