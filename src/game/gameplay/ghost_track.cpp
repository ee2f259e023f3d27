/*
 * Turns a recorded run into bytes and back, and reads a frame at a fractional index. Encode and
 * Decode mirror each other: both start from the same zero state, keep the last two positions and
 * the line's end in whole steps, predict the next position and store only the difference. A change
 * to the order, the prediction or the starting values of one must be made in the other too. The
 * sums are done on integers, so rounding doesn't build up from frame to frame.
 */
#include "game/gameplay/ghost_track.h"

#include <cmath>
#include <cstring>

namespace game {
namespace {
constexpr char MAGIC[4] = {'S', 'K', 'G', 'H'};
// Decode accepts this value alone, so a change to the byte layout needs a new one, and files kept
// under the old one are then refused.
constexpr std::uint8_t VERSION = 1;
// Far beyond any run, and small enough that no sum of them overflows.
constexpr std::int64_t MAX_STEPS = std::int64_t{1} << 40;

std::uint64_t Checksum(const std::uint8_t* data, std::size_t size) {
  // FNV-1a: enough to tell a torn or altered file from ours.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 0x100000001b3ULL;
  return hash;
}

// Writes seven bits a byte, lowest first, with the high bit set on each byte but the last: 300
// becomes 0xAC 0x02. Zero still takes one byte.
void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

// Folds the sign into the lowest bit so small negative numbers stay short too: 0, -1, 1, -2 become
// 0, 1, 2, 3.
void PutSigned(std::vector<std::uint8_t>& out, std::int64_t value) {
  PutVarint(out, (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
}

// Rounds to the nearest step, so 1.236 m becomes 124; halves go away from zero.
std::int64_t Steps(float metres) { return std::llround(static_cast<double>(metres) * GhostTrack::STEPS_PER_METRE); }
float Metres(std::int64_t steps) {
  return static_cast<float>(static_cast<double>(steps) / GhostTrack::STEPS_PER_METRE);
}

// Reads forward up to `end`. Nothing sets `ok` back to true, so a caller may read several values
// and test it once.
struct Reader {
  const std::uint8_t* at;
  const std::uint8_t* end;
  bool ok = true;

  std::uint64_t Varint() {
    std::uint64_t value = 0;
    // Ten bytes at most, with shifts from 0 to 63. Running out of bytes, or a tenth byte that
    // still asks for another, is a failure.
    for (int shift = 0; shift < 64; shift += 7) {
      if (at == end) break;
      std::uint8_t byte = *at++;
      value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return value;
    }
    ok = false;
    return 0;
  }
  std::int64_t Signed() {
    std::uint64_t v = Varint();
    // Undoes PutSigned: 3 gives 1 ^ -1, which is -2.
    auto value = static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    if (value > MAX_STEPS || value < -MAX_STEPS) ok = false;
    return ok ? value : 0;
  }
};
}  // namespace

std::string GhostKey::FileName() const {
  // The day is tested before the level, in the same order as Id(), so name and number agree on
  // which game the key means.
  if (IsDaily()) return DAILY_PREFIX + std::to_string(day) + ".bin";
  return IsFreeRun() ? "ghost-free-run.bin" : "ghost-level-" + std::to_string(levelID) + ".bin";
}

// Rounds just as Encode and Decode do together, so a track in memory equals the one read back. A
// line that is in has its end zeroed because the file doesn't store it.
void GhostTrack::Quantize() {
  for (GhostFrame& f : frames) {
    f.position = {Metres(Steps(f.position.x)), Metres(Steps(f.position.y))};
    f.lineEnd = f.lineOut ? engine::Vector2{Metres(Steps(f.lineEnd.x)), Metres(Steps(f.lineEnd.y))} : engine::Vector2{};
  }
}

std::vector<std::uint8_t> GhostTrack::Encode() const {
  std::vector<std::uint8_t> out(MAGIC, MAGIC + 4);
  out.push_back(VERSION);
  PutVarint(out, static_cast<std::uint64_t>(key.Id()));
  PutVarint(out, static_cast<std::uint64_t>(distance > 0 ? distance : 0));
  PutVarint(out, frames.size());
  // Each position is told by how far it strays from where the last two frames were heading: under
  // gravity or on a line that is a centimetre or two, one byte each way.
  std::int64_t px[2] = {0, 0}, py[2] = {0, 0};
  bool lineOut = false;
  std::int64_t hx = 0, hy = 0;
  for (std::size_t n = 0; n < frames.size(); ++n) {
    const GhostFrame& f = frames[n];
    std::int64_t x = Steps(f.position.x), y = Steps(f.position.y);
    // The first frame is stored whole, the second against the first, and later ones against a
    // straight continuation: after 100 and 110 the guess is 120, so 121 is stored as 1.
    std::int64_t guessX = n == 0 ? 0 : n == 1 ? px[1] : 2 * px[1] - px[0];
    std::int64_t guessY = n == 0 ? 0 : n == 1 ? py[1] : 2 * py[1] - py[0];
    std::int64_t ex = f.lineOut ? Steps(f.lineEnd.x) : 0, ey = f.lineOut ? Steps(f.lineEnd.y) : 0;
    // A line that stays hooked to one point costs nothing after its first frame.
    bool changed = f.lineOut != lineOut || (f.lineOut && (ex != hx || ey != hy));
    std::int64_t rx = x - guessX;
    // The flag takes the lowest bit, below the folded sign: an rx of 1 is written as 4, or as 5
    // when the line changed. One byte therefore holds an rx from -32 to 31.
    PutVarint(out,
              ((static_cast<std::uint64_t>(rx) << 1) ^ static_cast<std::uint64_t>(rx >> 63)) << 1 | (changed ? 1 : 0));
    PutSigned(out, y - guessY);
    if (changed) {
      PutVarint(out, f.lineOut ? 1 : 0);
      if (f.lineOut) {
        PutSigned(out, ex - x);
        PutSigned(out, ey - y);
      }
    }
    lineOut = f.lineOut;
    hx = ex;
    hy = ey;
    px[0] = px[1];
    px[1] = x;
    py[0] = py[1];
    py[1] = y;
  }
  std::uint64_t sum = Checksum(out.data(), out.size());
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
  return out;
}

std::optional<GhostTrack> GhostTrack::Decode(const std::vector<std::uint8_t>& bytes, GhostKey key) {
  // The least is magic, version, three one-byte numbers and the checksum, 16 bytes in all. The
  // fixed offsets and the subtractions below rely on it.
  if (bytes.size() < 4 + 1 + 3 + 8 || bytes.size() > MAX_FILE_BYTES) return std::nullopt;
  if (std::memcmp(bytes.data(), MAGIC, 4) != 0 || bytes[4] != VERSION) return std::nullopt;
  const std::size_t body = bytes.size() - 8;
  std::uint64_t stored = 0;
  for (int i = 0; i < 8; ++i) stored |= static_cast<std::uint64_t>(bytes[body + i]) << (8 * i);
  if (stored != Checksum(bytes.data(), body)) return std::nullopt;
  Reader in{bytes.data() + 5, bytes.data() + body};
  GhostTrack track;
  std::uint64_t level = in.Varint(), distance = in.Varint(), count = in.Varint();
  if (!in.ok || level != static_cast<std::uint64_t>(key.Id()) || distance > 0x7fffffff) return std::nullopt;
  // Every frame takes two bytes at least.
  if (count > (body - 5) / 2) return std::nullopt;
  track.key = key;
  track.distance = static_cast<int>(distance);
  // The count was held against the file's size just above, so a false one can't reserve more
  // frames than the bytes could hold.
  track.frames.reserve(count);
  std::int64_t px[2] = {0, 0}, py[2] = {0, 0};
  GhostFrame last;
  std::int64_t hx = 0, hy = 0;
  for (std::uint64_t n = 0; n < count && in.ok; ++n) {
    std::uint64_t first = in.Varint();
    bool changed = first & 1;
    std::uint64_t zx = first >> 1;
    auto rx = static_cast<std::int64_t>(zx >> 1) ^ -static_cast<std::int64_t>(zx & 1);
    std::int64_t ry = in.Signed();
    if (rx > MAX_STEPS || rx < -MAX_STEPS) in.ok = false;
    std::int64_t guessX = n == 0 ? 0 : n == 1 ? px[1] : 2 * px[1] - px[0];
    std::int64_t guessY = n == 0 ? 0 : n == 1 ? py[1] : 2 * py[1] - py[0];
    // Accepted positions lie within MAX_STEPS, so a guess is at most three times that and can't
    // overflow.
    std::int64_t x = guessX + rx, y = guessY + ry;
    if (x > MAX_STEPS || x < -MAX_STEPS || y > MAX_STEPS || y < -MAX_STEPS) in.ok = false;
    if (changed) {
      std::uint64_t state = in.Varint();
      if (state > 1) in.ok = false;
      last.lineOut = state == 1;
      if (last.lineOut) {
        // The line's end is stored relative to this frame's position but kept absolute, so later
        // frames without a change reuse it as it is.
        hx = x + in.Signed();
        hy = y + in.Signed();
      }
    }
    if (!in.ok) break;
    GhostFrame f;
    f.position = {Metres(x), Metres(y)};
    f.lineOut = last.lineOut;
    if (f.lineOut) f.lineEnd = {Metres(hx), Metres(hy)};
    track.frames.push_back(f);
    px[0] = px[1];
    px[1] = x;
    py[0] = py[1];
    py[1] = y;
  }
  // The frames fill the file exactly: anything left over is not ours.
  if (!in.ok || in.at != in.end || track.frames.size() != count) return std::nullopt;
  return track;
}

std::optional<GhostFrame> GhostTrack::At(double index) const {
  if (frames.empty() || index < 0) return std::nullopt;
  // A frame landing on a kept one within rounding is that one, so a run plays back frame for frame.
  double nearest = std::round(index);
  // An index of 2.9996 would otherwise be cut to frame 2 and take that frame's line state.
  if (std::abs(index - nearest) < 1e-3) index = nearest;
  auto i = static_cast<std::size_t>(index);
  if (i >= frames.size()) return std::nullopt;
  GhostFrame f = frames[i];
  double t = index - static_cast<double>(i);
  // Only the position is blended; the line comes from the earlier frame. With ten frames, 9.5
  // gives frame 9 unblended and 10 gives none.
  if (t > 0 && i + 1 < frames.size()) {
    const engine::Vector2 a = frames[i].position, b = frames[i + 1].position;
    f.position = {a.x + (b.x - a.x) * static_cast<float>(t), a.y + (b.y - a.y) * static_cast<float>(t)};
  }
  return f;
}

}  // namespace game
