// soundgen: makes every sound and music loop of the game from code, into <assets>/sounds/*.ogg.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ogg_writer.h"
#include "synth.h"

using namespace soundgen;

namespace {
// Both levels are on the scale of Track::Loudness. The 5 dB between them puts the music at about
// 0.56 of the amplitude of the effects.
constexpr float EFFECT_LOUDNESS_DB = -16;
constexpr float MUSIC_LOUDNESS_DB = -21;
// -1 dB of full scale: the encoder's own overshoot stays under full scale too.
constexpr float PEAK_CEILING = 0.89f;

// PLUCK and HIT have no sustain, so they die away by themselves: a PLUCK note is silent after
// about 0.18 s however long it is asked to last. BLIP and SWELL hold a level until the release.
// Envelope::At squares that level, so a sustain of 0.3 sounds at 0.09.
const Envelope PLUCK{0.004f, 0.18f, 0.0f, 0.03f};
const Envelope BLIP{0.002f, 0.06f, 0.3f, 0.03f};
const Envelope HIT{0.001f, 0.08f, 0.0f, 0.02f};
const Envelope SWELL{0.05f, 0.2f, 0.5f, 0.2f};

// The track's length is fixed here and covers both layers; samples past the end of a track that
// does not loop are dropped. The pitch rises while the noise gets duller, which gives a lift with
// a short puff at its start.
Track Jump() {
  Track t(0.3f);
  t.Note(0, 0.22f, 260, 620, Wave::Triangle, BLIP, 0.7f);
  t.Noise(0, 0.12f, 3000, 800, HIT, 0.25f);
  return t;
}
// The noise cutoff climbs from 900 to 5200 Hz, and that rise makes the whistle; the quiet sine
// just adds a hint of pitch.
Track Throw() {  // the line whistling out
  Track t(0.3f);
  t.Noise(0, 0.25f, 900, 5200, {0.01f, 0.1f, 0.5f, 0.08f}, 0.6f);
  t.Note(0, 0.18f, 700, 1300, Wave::Sine, BLIP, 0.15f);
  return t;
}
// Two tones in a 3:2 ratio, 1480 and 2220 Hz, ring like metal. The noise burst supplies the
// contact and the falling low tone the weight.
Track Hook() {  // metal catching
  Track t(0.4f);
  t.Noise(0, 0.03f, 6000, 2000, HIT, 0.5f);
  t.Note(0, 0.35f, 1480, 1460, Wave::Sine, PLUCK, 0.45f);
  t.Note(0, 0.3f, 2220, 2200, Wave::Sine, PLUCK, 0.25f);
  t.Note(0, 0.1f, 180, 90, Wave::Sine, HIT, 0.5f);
  return t;
}
// Here the noise and the tone both fall, the reverse of Throw, so a failed throw can be told from
// a good one by ear.
Track Miss() {
  Track t(0.35f);
  t.Noise(0, 0.2f, 4000, 600, {0.01f, 0.1f, 0.3f, 0.08f}, 0.4f);
  t.Note(0.02f, 0.28f, 420, 200, Wave::Triangle, BLIP, 0.4f);
  return t;
}
Track Release() {
  Track t(0.2f);
  t.Note(0, 0.15f, 520, 880, Wave::Sine, BLIP, 0.5f);
  t.Noise(0, 0.06f, 5000, 2500, HIT, 0.15f);
  return t;
}
// A sharp snap, then a longer rumble whose cutoff sinks to 200 Hz. Two weaker snaps at 0.2 s and
// 0.32 s fall inside the rumble and sound like pieces breaking off.
Track Crack() {  // a cracked platform giving way
  Track t(0.7f);
  t.Noise(0, 0.08f, 5000, 1500, HIT, 0.8f);
  t.Noise(0.07f, 0.5f, 1800, 200, {0.01f, 0.2f, 0.2f, 0.2f}, 0.7f);
  t.Note(0.05f, 0.4f, 140, 55, Wave::Saw, PLUCK, 0.35f, 0.5f);
  t.Noise(0.2f, 0.05f, 3000, 1000, HIT, 0.4f);
  t.Noise(0.32f, 0.05f, 2500, 900, HIT, 0.3f);
  return t;
}
Track Splash() {
  Track t(0.9f);
  t.Noise(0, 0.8f, 2500, 300, {0.01f, 0.3f, 0.3f, 0.3f}, 0.9f);
  t.Note(0, 0.2f, 200, 70, Wave::Sine, HIT, 0.6f);
  // Six droplets between 0.15 s and 0.56 s. Their starting pitches cycle through 900, 1070 and
  // 1240 Hz, and each slides up to 1500.
  for (int i = 0; i < 6; ++i) t.Note(0.15f + i * 0.07f, 0.06f, 900.0f + 170 * (i % 3), 1500, Wave::Sine, HIT, 0.12f);
  return t;
}
Track Coin() {
  Track t(0.35f);
  t.Note(0, 0.08f, Midi(88), Midi(88), Wave::Square, BLIP, 0.35f, 0.4f);
  // Seven semitones above the first note, and started 0.01 s before that one ends, so there is no
  // gap between them.
  t.Note(0.07f, 0.25f, Midi(95), Midi(95), Wave::Square, PLUCK, 0.35f, 0.4f);
  return t;
}
// Mixes the notes into the caller's track through the reference. The gain applies to each note, so
// a chord of four at 0.25 can add up to 1.
Track Chord(float start, float length, std::vector<int> notes, Wave wave, const Envelope& env, float gain, Track& t) {
  for (int n : notes) t.Note(start, length, Midi(n), Midi(n), wave, env, gain);
  return t;
}
Track Finish() {
  Track t(1.2f);
  int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) t.Note(i * 0.08f, 0.7f, Midi(notes[i]), Midi(notes[i]), Wave::Triangle, PLUCK, 0.4f);
  t.Noise(0, 0.9f, 8000, 4000, {0.05f, 0.3f, 0.2f, 0.4f}, 0.15f);
  // Echo repeats only what is already in the track, so it has to come after all the notes.
  t.Echo(0.12f, 0.3f, 3);
  return t;
}
Track Won() {  // a short fanfare
  Track t(1.8f);
  int melody[] = {67, 72, 76, 79};
  for (int i = 0; i < 3; ++i)
    t.Note(i * 0.14f, 0.16f, Midi(melody[i]), Midi(melody[i]), Wave::Square, BLIP, 0.3f, 0.5f);
  // The three lead-in notes are 0.14 s apart, so 0.42 s is exactly where a fourth would fall, and
  // the chord lands in time.
  Chord(0.42f, 1.2f, {72, 76, 79, 84}, Wave::Triangle, SWELL, 0.25f, t);
  t.Note(0.42f, 1.2f, Midi(84), Midi(84), Wave::Square, SWELL, 0.15f, 0.4f);
  t.Echo(0.15f, 0.25f, 2);
  return t;
}
Track Lost() {
  Track t(1.6f);
  int melody[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) t.Note(i * 0.25f, 0.3f, Midi(melody[i]), Midi(melody[i]), Wave::Triangle, BLIP, 0.4f);
  // The last note arrives on the same 0.25 s spacing as the three falling semitones before it,
  // then sags by two semitones. The sine below doubles it an octave lower.
  t.Note(0.75f, 0.8f, Midi(64), Midi(62), Wave::Triangle, SWELL, 0.4f);
  t.Note(0.75f, 0.8f, Midi(52), Midi(50), Wave::Sine, SWELL, 0.35f);
  return t;
}
Track Payout() {  // one icon landing in its panel
  Track t(0.15f);
  t.Note(0, 0.12f, Midi(91), Midi(91), Wave::Sine, PLUCK, 0.5f);
  t.Noise(0, 0.02f, 9000, 6000, HIT, 0.1f);
  return t;
}
// At 0.08 s this is shorter than the 0.1 s window that Loudness uses, which then shrinks to the
// whole track.
Track Click() {
  Track t(0.08f);
  t.Note(0, 0.05f, 1200, 900, Wave::Sine, HIT, 0.6f);
  t.Noise(0, 0.015f, 7000, 4000, HIT, 0.2f);
  return t;
}
Track SkillDraw() {  // cards shuffling to a pick
  Track t(0.9f);
  // Seven ticks, 0.06 s apart, are over by 0.4 s, so the two notes of the pick stand clear of
  // them.
  for (int i = 0; i < 7; ++i) t.Noise(i * 0.06f, 0.04f, 4000, 2500, HIT, 0.35f);
  t.Note(0.45f, 0.4f, Midi(76), Midi(76), Wave::Triangle, PLUCK, 0.45f);
  t.Note(0.52f, 0.35f, Midi(83), Midi(83), Wave::Triangle, PLUCK, 0.35f);
  return t;
}
Track SkillUpgrade() {
  Track t(0.9f);
  // The saw climbs two octaves evenly in pitch, passing note 72 halfway. Its top note, 84, is also
  // in the chord, which enters 0.1 s before the sweep ends.
  t.Note(0, 0.5f, Midi(60), Midi(84), Wave::Saw, {0.01f, 0.3f, 0.4f, 0.1f}, 0.25f, 0.35f);
  Chord(0.4f, 0.45f, {79, 84, 88}, Wave::Sine, PLUCK, 0.25f, t);
  t.Echo(0.1f, 0.3f, 2);
  return t;
}
Track Purchase() {  // a till
  Track t(0.7f);
  t.Noise(0, 0.05f, 5000, 2000, HIT, 0.4f);
  t.Note(0.05f, 0.5f, Midi(93), Midi(93), Wave::Sine, PLUCK, 0.45f);
  t.Note(0.05f, 0.5f, Midi(100), Midi(100), Wave::Sine, PLUCK, 0.25f);
  t.Note(0.12f, 0.45f, Midi(88), Midi(88), Wave::Sine, PLUCK, 0.3f);
  return t;
}

// The menus: slow chords and a music-box tune, 8 bars at 76 beats a minute.
Track MenuLoop() {
  const float beat = 60.0f / 76, bar = 4 * beat;
  // A looping track wraps whatever runs past its end back to the beginning, so chord tails and
  // echoes of bar 8 sound under bar 1 and the seam is not heard. The loop lasts about 25.3 s.
  Track t(8 * bar, true);
  // One chord for each bar. The first note of each also gives the bass an octave lower, so it has
  // to be the one meant as the root.
  std::vector<std::vector<int>> chords = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62},
                                          {57, 60, 64}, {53, 57, 60}, {50, 53, 57}, {52, 56, 59}};
  int tune[8][4] = {{76, 72, 69, 72}, {77, 72, 69, 72}, {76, 72, 67, 72}, {74, 71, 67, 71},
                    {76, 72, 69, 76}, {77, 76, 72, 69}, {74, 72, 69, 65}, {71, 68, 64, 68}};
  for (int b = 0; b < 8; ++b) {
    for (int n : chords[b])
      t.Note(b * bar, bar * 1.02f, Midi(n), Midi(n), Wave::Triangle, {0.6f, 0.5f, 0.6f, 0.6f}, 0.09f);
    t.Note(b * bar, bar, Midi(chords[b][0] - 12), Midi(chords[b][0] - 12), Wave::Sine, {0.3f, 0.6f, 0.5f, 0.5f}, 0.16f);
    for (int i = 0; i < 4; ++i)
      t.Note(b * bar + i * beat, beat * 1.6f, Midi(tune[b][i]), Midi(tune[b][i]), Wave::Sine, PLUCK, 0.13f);
  }
  // Repeats fall 0.75, 1.5 and 2.25 beats after each note, between the tune's own beats, at gains
  // of 0.3, 0.09 and 0.027.
  t.Echo(beat * 0.75f, 0.3f, 3);
  return t;
}

// Play: a driving beat, bass and an arpeggio, 8 bars at 124 beats a minute.
Track PlayLoop() {
  // A step is a sixteenth note, about 0.12 s, and the whole loop lasts about 15.5 s.
  const float beat = 60.0f / 124, bar = 4 * beat, step = beat / 4;
  Track t(8 * bar, true);
  // Roots, arps and the bar loop go together: each list needs one entry for each of the 8 bars.
  int roots[8] = {45, 45, 41, 41, 48, 48, 43, 44};
  std::vector<std::vector<int>> arps = {{69, 72, 76, 79}, {69, 72, 76, 81}, {65, 69, 72, 77}, {65, 69, 72, 76},
                                        {67, 72, 76, 79}, {67, 72, 76, 84}, {67, 71, 74, 79}, {68, 71, 76, 80}};
  for (int b = 0; b < 8; ++b) {
    float at = b * bar;
    for (int k = 0; k < 4; ++k) {
      float beatAt = at + k * beat;
      t.Note(beatAt, 0.18f, 150, 45, Wave::Sine, HIT, 0.55f);                                  // kick
      t.Noise(beatAt + beat / 2, 0.05f, 9000, 6000, HIT, 0.12f);                               // hat on the off-beat
      if (k % 2 == 1) t.Noise(beatAt, 0.16f, 3500, 1200, {0.002f, 0.1f, 0.1f, 0.04f}, 0.28f);  // snare
      // Root 45 becomes note 33, or 55 Hz, on the beat. Doubling the frequency gives the octave
      // above, 110 Hz, for the off-beat.
      float root = Midi(roots[b] - 12);
      t.Note(beatAt, beat * 0.45f, root, root, Wave::Square, BLIP, 0.22f, 0.35f);
      t.Note(beatAt + beat / 2, beat * 0.4f, root * 2, root * 2, Wave::Square, BLIP, 0.14f, 0.35f);
    }
    for (int s = 0; s < 16; ++s) {
      // Stepping by 3 modulo 4 plays the chord in the order 0, 3, 2, 1. In every second bar the
      // last eight steps go up an octave: in bar index 1, step 9 picks 81 and plays 93.
      int n = arps[b][(s * 3) % 4] + (s >= 8 && b % 2 ? 12 : 0);
      t.Note(at + s * step, step * 1.4f, Midi(n), Midi(n), Wave::Triangle, PLUCK, 0.1f);
    }
  }
  t.Echo(beat * 0.75f, 0.22f, 2);
  return t;
}
}  // namespace

// Returns 2 for wrong arguments and 1 when a file cannot be written. It stops at the first
// failure, so the files already written stay in the folder.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen ASSETS_DIR\n");
    return 2;
  }
  std::filesystem::path folder = std::filesystem::path(argv[1]) / "sounds";
  // Succeeds without change if the folder is already there; any other problem throws and ends the
  // program.
  std::filesystem::create_directories(folder);
  struct Made {
    const char* name;
    std::function<Track()> make;
    float quality;
  };
  // The name becomes the file name and also picks the loudness: a new loop needs the music_
  // prefix, or it is levelled as an effect. The loops run far longer than the effects, and their
  // lower quality keeps the files small.
  const Made sounds[] = {
      {"jump", Jump, 0.3f},
      {"throw", Throw, 0.3f},
      {"hook", Hook, 0.3f},
      {"miss", Miss, 0.3f},
      {"release", Release, 0.3f},
      {"crack", Crack, 0.3f},
      {"splash", Splash, 0.3f},
      {"coin", Coin, 0.3f},
      {"finish", Finish, 0.3f},
      {"won", Won, 0.3f},
      {"lost", Lost, 0.3f},
      {"payout", Payout, 0.3f},
      {"click", Click, 0.3f},
      {"skill_draw", SkillDraw, 0.3f},
      {"skill_upgrade", SkillUpgrade, 0.3f},
      {"purchase", Purchase, 0.3f},
      {"music_menu", MenuLoop, 0.1f},
      {"music_play", PlayLoop, 0.1f},
  };
  for (const auto& s : sounds) {
    Track track = s.make();
    // Every effect as loud as every other, and the two loops alike, well under the effects: one
    // level for each, whatever the recipe; nothing near full scale, so the mix has room.
    bool music = std::string(s.name).rfind("music_", 0) == 0;
    track.NormaliseLoudness(music ? MUSIC_LOUDNESS_DB : EFFECT_LOUDNESS_DB, PEAK_CEILING);
    std::filesystem::path path = folder / (std::string(s.name) + ".ogg");
    if (!WriteOgg(path.string(), track.samples(), RATE, s.quality)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
    // Loudness is measured afresh here, so the line shows the level actually reached, which can
    // differ a little from the target.
    std::printf("%s (%.2f s, %ld bytes, %.1f dB)\n", path.c_str(), track.samples().size() / double(RATE),
                static_cast<long>(std::filesystem::file_size(path)), track.Loudness());
  }
  return 0;
}
