#pragma once
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int RATE = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// A note's loudness over time: rises in `attack`, falls to `sustain` in `decay`, holds, and fades
/// out in `release` at the note's end.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float release = 0.05f;
  float At(float t, float length) const;
};

/// One sound being built: samples at RATE, mono, -1..1. With `loop` set, whatever runs past the
/// end wraps round to the start, so a music loop joins without a seam.
class Track {
 public:
  Track(float seconds, bool loop = false);

  /// A note from `start` lasting `length` seconds, its pitch sliding from `from` to `to` Hz.
  void Note(float start, float length, float from, float to, Wave wave, const Envelope& env, float gain,
            float brightness = 1.0f);
  /// Noise through a low-pass filter whose cutoff slides from `fromHz` to `toHz`.
  void Noise(float start, float length, float fromHz, float toHz, const Envelope& env, float gain);
  /// A soft echo: the track fed back onto itself after `delay` seconds, `times` times.
  void Echo(float delay, float feedback, int times);
  /// Scales the whole track so its loudest sample is `peak`.
  void Normalise(float peak);
  /// How loud the track sounds, in dB of full scale: the mean of the RMS of its loudest 100 ms (a
  /// short sound's punch) and of its whole length (a long one's body).
  float Loudness() const;
  /// Scales the track to `loudnessDb` (as Loudness measures it); what would then pass `ceiling` is
  /// bent smoothly under it, so no sample reaches it.
  void NormaliseLoudness(float loudnessDb, float ceiling);

  const std::vector<float>& samples() const { return _samples; }

 private:
  void Add(long index, float value);

  std::vector<float> _samples;
  bool _loop;
  std::uint32_t _noise = 0x9e3779b9u;
};

/// The frequency of a note: 69 is A4 (440 Hz), one step per semitone.
float Midi(float note);

}  // namespace soundgen
