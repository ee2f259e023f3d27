#include "engine/render/picture_decoder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <condition_variable>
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

}  // namespace
}  // namespace engine
