#include "engine/core/random.h"

namespace engine {
namespace {
std::optional<std::mt19937_64>& SeededIds() {
  static std::optional<std::mt19937_64> ids;
  return ids;
}
}  // namespace

Pcg32& Random::Shared() {
  static Pcg32 generator{(std::uint64_t{std::random_device{}()} << 32) | std::random_device{}()};
  return generator;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Shared());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Both ends can come out, as the level code expects.
  std::uint32_t bits = Shared()();
  return min + (max - min) * static_cast<float>(static_cast<double>(bits) / 4294967295.0);
}

Guid Random::NewGuid() {
  Guid guid{};
  auto& seeded = SeededIds();
  if (seeded) {
    for (std::size_t i = 0; i < guid.size(); i += 8) {
      std::uint64_t v = (*seeded)();
      for (int b = 0; b < 8; ++b) guid[i + b] = static_cast<std::uint8_t>(v >> (8 * b));
    }
  } else {
    // Seeded once from the system: identifiers only need to be fresh, and reading the system's
    // entropy for every draw of the level construction would cost a system call each.
    static std::mt19937_64 fresh{(std::uint64_t{std::random_device{}()} << 32) | std::random_device{}()};
    for (std::size_t i = 0; i < guid.size(); i += 8) {
      std::uint64_t v = fresh();
      for (int b = 0; b < 8; ++b) guid[i + b] = static_cast<std::uint8_t>(v >> (8 * b));
    }
  }
  guid[6] = static_cast<std::uint8_t>((guid[6] & 0x0f) | 0x40);  // version 4
  guid[8] = static_cast<std::uint8_t>((guid[8] & 0x3f) | 0x80);
  return guid;
}

std::uint32_t Random::Hash(const Guid& guid) {
  std::uint32_t h = 2166136261u;
  for (auto byte : guid) h = (h ^ byte) * 16777619u;
  return h;
}

Random::StreamScope::StreamScope(std::mt19937_64* stream) : _stream(stream) {
  if (!_stream) return;
  _saved = std::move(SeededIds());
  SeededIds().emplace(*_stream);
}

Random::StreamScope::~StreamScope() {
  if (!_stream) return;
  if (SeededIds()) *_stream = *SeededIds();
  SeededIds() = std::move(_saved);
}

void Random::SetRunSeed(std::optional<std::uint64_t> seed) {
  auto& seeded = SeededIds();
  if (seed)
    seeded.emplace(*seed);
  else
    seeded.reset();
}

}  // namespace engine
