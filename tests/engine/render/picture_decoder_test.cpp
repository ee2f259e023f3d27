#include "engine/render/picture_decoder.h"

#include "engine/core/assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

/// A stand-in decoder: records what it decodes and on which thread, and can hold a picture back
/// until the test lets it go, so every case is decided by order, not by time.
struct FakeDecoding {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> decoded;
  std::vector<std::thread::id> threads;
  std::string heldBack;  // decoding this one waits for Release()
  bool released = false;
  bool started = false;  // the held-back picture has begun

  SDL_Surface* Decode(const std::string& path, std::string* error) {
    std::unique_lock lock(mutex);
    decoded.push_back(path);
    threads.push_back(std::this_thread::get_id());
    if (path == heldBack) {
      started = true;
      changed.notify_all();
      changed.wait(lock, [&] { return released; });
    }
    changed.notify_all();
    if (path.find("broken") != std::string::npos) {
      *error = "cannot decode " + path;
      return nullptr;
    }
    // The picture's width tells which file it came from.
    return SDL_CreateRGBSurfaceWithFormat(0, int(path.size()), 1, 32, SDL_PIXELFORMAT_RGBA32);
  }
  void WaitUntilDecoded(std::size_t count) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return decoded.size() >= count; });
  }
  void WaitUntilStarted() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return started; });
  }
  void Release() {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
  PictureDecoder::Decode Function() {
    return [this](const std::string& path, std::string* error) { return Decode(path, error); };
  }
};

TEST(PictureDecoder, DecodesQueuedPicturesOnItsThreadInTheOrderAskedAndHandsEachOutOnce) {
  FakeDecoding fake;
  PictureDecoder decoder(fake.Function(), 1);
  decoder.Prefetch({"a.png", "bb.png", "ccc.png"});
  decoder.Prefetch({"bb.png"});  // already queued: not decoded twice
  fake.WaitUntilDecoded(3);
  for (std::string path : {"ccc.png", "a.png", "bb.png"}) {
    std::string error;
    SDL_Surface* picture = decoder.Take(path, &error);
    ASSERT_NE(picture, nullptr) << path;
    EXPECT_EQ(picture->w, int(path.size()));
    EXPECT_EQ(error, "");
    SDL_FreeSurface(picture);
  }
  EXPECT_EQ(fake.decoded, (std::vector<std::string>{"a.png", "bb.png", "ccc.png"}));
  for (auto id : fake.threads) EXPECT_NE(id, std::this_thread::get_id());
  // Taken once: a second Take decodes it again, here.
  SDL_Surface* again = decoder.Take("a.png", nullptr);
  ASSERT_NE(again, nullptr);
  SDL_FreeSurface(again);
  ASSERT_EQ(fake.decoded.size(), 4u);
  EXPECT_EQ(fake.threads.back(), std::this_thread::get_id());
}

TEST(PictureDecoder, APictureNeverQueuedIsDecodedWhereItIsTaken) {
  FakeDecoding fake;
  PictureDecoder decoder(fake.Function(), 2);
  SDL_Surface* picture = decoder.Take("alone.png", nullptr);
  ASSERT_NE(picture, nullptr);
  SDL_FreeSurface(picture);
  EXPECT_EQ(fake.decoded, std::vector<std::string>{"alone.png"});
  EXPECT_EQ(fake.threads[0], std::this_thread::get_id());
}

TEST(PictureDecoder, TakingAPictureBeingDecodedWaitsForItRatherThanDecodingItTwice) {
  FakeDecoding fake;
  fake.heldBack = "big.png";
  PictureDecoder decoder(fake.Function(), 1);
  decoder.Prefetch({"big.png", "later.png"});
  fake.WaitUntilStarted();
  SDL_Surface* picture = nullptr;
  std::thread taker([&] { picture = decoder.Take("big.png", nullptr); });
  // "later.png" is still queued behind the held one: taken now, it is decoded by the taker.
  SDL_Surface* later = decoder.Take("later.png", nullptr);
  ASSERT_NE(later, nullptr);
  SDL_FreeSurface(later);
  fake.Release();
  taker.join();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, int(std::string("big.png").size()));
  SDL_FreeSurface(picture);
  EXPECT_EQ(fake.decoded, (std::vector<std::string>{"big.png", "later.png"}));
}

TEST(PictureDecoder, AFailedDecodeHandsItsErrorToTheTaker) {
  FakeDecoding fake;
  PictureDecoder decoder(fake.Function(), 1);
  decoder.Prefetch({"broken.png"});
  fake.WaitUntilDecoded(1);
  std::string error;
  EXPECT_EQ(decoder.Take("broken.png", &error), nullptr);
  EXPECT_EQ(error, "cannot decode broken.png");
}

// The start asks whether each picture decodes before any texture is made; the answer costs no
// second decode, whether a thread or the caller decoded it.
TEST(PictureDecoder, AVerdictKeepsThePictureForItsTakerAndTellsAFailure) {
  FakeDecoding fake;
  PictureDecoder decoder(fake.Function(), 1);
  decoder.Prefetch({"queued.png", "broken.png"});
  fake.WaitUntilDecoded(2);
  EXPECT_EQ(decoder.Verdict("queued.png"), "");
  EXPECT_EQ(decoder.Verdict("broken.png"), "cannot decode broken.png");
  EXPECT_EQ(decoder.Verdict("never-queued.png"), "");
  for (const char* path : {"queued.png", "never-queued.png"}) {
    SDL_Surface* picture = decoder.Take(path, nullptr);
    ASSERT_NE(picture, nullptr) << path;
    SDL_FreeSurface(picture);
  }
  EXPECT_EQ(fake.decoded, (std::vector<std::string>{"queued.png", "broken.png", "never-queued.png"}));
}

// The size a picture declares is all a decoder goes by before it takes the memory for its pixels.
TEST(PictureDecoder, APictureIsJudgedByItsHeaderBeforeAnyPixelIsDecoded) {
  auto chunk = [](const std::string& type, const std::string& data) {
    std::string out;
    for (int shift : {24, 16, 8, 0}) out += static_cast<char>((data.size() >> shift) & 0xff);
    return out + type + data + std::string(4, '\0');
  };
  auto png = [&](std::uint32_t width, std::uint32_t height, bool pixels, bool end) {
    std::string header;
    for (std::uint32_t v : {width, height})
      for (int shift : {24, 16, 8, 0}) header += static_cast<char>((v >> shift) & 0xff);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + (pixels ? chunk("IDAT", "xxxx") : "") +
           (end ? chunk("IEND", "") : "");
  };
  struct Case {
    std::string bytes;
    std::string problem;
  };
  const Case cases[] = {
      {png(64, 32, true, true), ""},
      {png(4096, 4096, true, true), ""},
      {png(30000, 30000, true, true), "declares 30000 x 30000 pixels; a picture is at most 4096 on a side"},
      {png(4097, 1, true, true), "declares 4097 x 1 pixels; a picture is at most 4096 on a side"},
      {png(0, 8, true, true), "declares 0 x 8 pixels; a picture is at most 4096 on a side"},
      {png(64, 32, true, false), "is cut short"},
      {png(64, 32, true, true).substr(0, 40), "is cut short"},
      {png(64, 32, false, true), "holds no pixels"},
      {"GIF89a", "is not a PNG picture"},
  };
  for (const Case& c : cases) {
    int width = 0, height = 0;
    EXPECT_EQ(PngProblem(c.bytes, &width, &height), c.problem) << c.problem;
    if (c.problem.empty()) {
      EXPECT_GT(width * height, 0);
    }
  }
  // The game's own decoding refuses the first before it decodes anything.
  const std::string folder = ::testing::TempDir() + "picture-header-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder + "/Sprites");
  std::ofstream(folder + "/Sprites/Huge.png", std::ios::binary) << cases[2].bytes;
  const std::string root = AssetsRoot();
  SetAssetsRoot(folder);
  std::string error;
  EXPECT_EQ(DecodePicture("Sprites/Huge.png", &error), nullptr);
  EXPECT_EQ(error, "Sprites/Huge.png: (file): declares 30000 x 30000 pixels; a picture is at most 4096 on a side");
  SetAssetsRoot(root);
  std::filesystem::remove_all(folder);
}

TEST(PictureDecoder, PicturesNeverTakenAreFreedByClearAndByTheDecoderGoing) {
  // Freed or not, the leak checker of the sanitized build tells.
  FakeDecoding fake;
  {
    PictureDecoder decoder(fake.Function(), 2);
    decoder.Prefetch({"one.png", "two.png"});
    fake.WaitUntilDecoded(2);
    decoder.Clear();
    decoder.Prefetch({"three.png"});
    fake.WaitUntilDecoded(3);
  }
  EXPECT_EQ(fake.decoded.size(), 3u);
}

// A program leaving early (a refused start) stops the threads first; what is asked for after is
// decoded by the caller, and nothing queued after is begun by a thread.
TEST(PictureDecoder, AfterStopTheCallerDecodesAndNoThreadBeginsAPicture) {
  FakeDecoding fake;
  PictureDecoder decoder(fake.Function(), 2);
  decoder.Prefetch({"first.png", "second.png"});
  fake.WaitUntilDecoded(2);
  decoder.Stop();
  SDL_Surface* later = decoder.Take("third.png", nullptr);
  ASSERT_NE(later, nullptr);
  SDL_FreeSurface(later);
  EXPECT_EQ(fake.threads.back(), std::this_thread::get_id());
  decoder.Prefetch({"fourth.png"});
  decoder.Stop();
  EXPECT_EQ(fake.decoded.size(), 3u) << "a stopped decoder began a picture";
}

// Every kind of PNG the image library writes comes out of the game's own row-by-row decoding as the
// image library reads it, converted to RGBA32: into memory given at once, and handed out a row at a time.
TEST(PictureDecoder, EveryKindOfPictureDecodesRowByRowToThePixelsTheImageLibraryReads) {
  const std::string folder = ::testing::TempDir() + "picture-rows-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string root = AssetsRoot();
  SetAssetsRoot(folder);
  auto painted = [](Uint32 format) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 37, 11, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < picture->h; ++y)
      for (int x = 0; x < picture->w; ++x)
        static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] =
            SDL_MapRGBA(picture->format, Uint8(x * 7), Uint8(y * 23), Uint8(x * y), Uint8(x < 5 ? 0 : 255 - y));
    SDL_Surface* kind = SDL_ConvertSurfaceFormat(picture, format, 0);
    SDL_FreeSurface(picture);
    return kind;
  };
  struct Case {
    const char* what;
    SDL_Surface* picture;
  };
  SDL_Surface* palette = SDL_CreateRGBSurfaceWithFormat(0, 9, 5, 8, SDL_PIXELFORMAT_INDEX8);
  for (int i = 0; i < 256; ++i) palette->format->palette->colors[i] = {Uint8(i), Uint8(255 - i), Uint8(i / 2), 255};
  for (int y = 0; y < palette->h; ++y)
    for (int x = 0; x < palette->w; ++x)
      static_cast<Uint8*>(palette->pixels)[y * palette->pitch + x] = Uint8(x * 31 + y);
  SDL_SetColorKey(palette, SDL_TRUE, 31);
  const Case cases[] = {
      {"rgba", painted(SDL_PIXELFORMAT_RGBA32)},
      {"rgb", painted(SDL_PIXELFORMAT_RGB24)},
      {"argb", painted(SDL_PIXELFORMAT_ARGB8888)},
      {"palette", palette},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = std::string(c.what) + ".png";
    ASSERT_EQ(IMG_SavePNG(c.picture, (folder + "/" + file).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(c.picture);
    SDL_Surface* loaded = IMG_Load((folder + "/" + file).c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    auto rowOf = [](const SDL_Surface* s, int y) {
      const auto* at = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
      return std::vector<std::uint8_t>(at, at + s->w * 4);
    };
    std::string error;
    SDL_Surface* decoded = DecodePicture(file, &error);
    ASSERT_NE(decoded, nullptr) << error;
    ASSERT_EQ(decoded->w * 100 + decoded->h, expected->w * 100 + expected->h);
    for (int y = 0; y < expected->h; ++y) EXPECT_EQ(rowOf(decoded, y), rowOf(expected, y)) << "row " << y;
    SDL_FreeSurface(decoded);
    struct Rows : PictureRows {
      std::vector<std::vector<std::uint8_t>> rows;
      int width = 0;
      bool Begin(int w, int, std::uint8_t**, int*) override {
        width = w;
        return true;
      }
      void Row(int y, const std::uint8_t* rgba) override {
        EXPECT_EQ(y, int(rows.size()));
        rows.emplace_back(rgba, rgba + width * 4);
      }
    } handed;
    ASSERT_TRUE(DecodePictureRows(file, handed, &error)) << error;
    ASSERT_EQ(int(handed.rows.size()), expected->h);
    for (int y = 0; y < expected->h; ++y) EXPECT_EQ(handed.rows[std::size_t(y)], rowOf(expected, y)) << "row " << y;
    SDL_FreeSurface(expected);
  }
  SetAssetsRoot(root);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
