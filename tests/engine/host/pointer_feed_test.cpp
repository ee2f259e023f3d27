/*
 * Feeds hand-built SDL mouse and finger events to a PointerFeed and reads the outcome from the
 * Input it writes into. Each feed gets its window and drawing sizes before its first event,
 * because positions are scaled into drawing pixels on the way through. The feed remembers which
 * pointer holds the press, so the events of a case go through one feed in order. EndFrame closes a
 * frame between events where the down and up flags of one must not be read as those of the next.
 */
#include "engine/host/pointer_feed.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"

namespace engine {
namespace {

// SDL_Event is a union, so a motion must be written through its motion member and a press or
// release through button. A motion ignores the button argument.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
  }
  return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, not in points. The touch
// device is the same for all fingers here, so only the finger id tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

// Each axis is multiplied by drawing size over window size: 959 * 1920 / 960 is 1918. A window
// size of zero has no such ratio, and the point must come back unchanged.
TEST(WindowToDrawableTest, MapsWindowPointsIntoDrawingPixels) {
  struct Case {
    Vector2 point;
    int windowW, windowH, drawW, drawH;
    Vector2 expected;
  } cases[] = {
      {{480, 270}, 960, 540, 1920, 1080, {960, 540}},  // a scale of 2
      {{959, 539}, 960, 540, 1920, 1080, {1918, 1078}},
      {{100, 50}, 1280, 720, 1280, 720, {100, 50}},  // an ordinary display
      {{100, 50}, 1000, 500, 1500, 750, {150, 75}},  // a scale of 1.5
      {{100, 50}, 0, 0, 1920, 1080, {100, 50}},      // no window size known yet
  };
  for (const auto& c : cases) {
    Vector2 p = WindowToDrawable(c.point, c.windowW, c.windowH, c.drawW, c.drawH);
    EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.windowW << " -> " << c.drawW;
    EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.windowW << " -> " << c.drawW;
  }
}

// Mouse points are doubled, as 880 becomes 1760, while a finger's fraction is taken of the drawing
// size: 0.25 of 1920 is 480 and 0.5 of 1080 is 540.
TEST(PointerFeedTest, MouseAndTouchLandInDrawingPixelsAtAScaleOfTwo) {
  PointerFeed feed;
  feed.SetSizes(960, 540, 1920, 1080);
  Input input;
  feed.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 880, 30), input);
  EXPECT_TRUE(input.PointerWentDown());
  EXPECT_FLOAT_EQ(input.pointerPosition().x, 1760);
  EXPECT_FLOAT_EQ(input.pointerPosition().y, 60);
  feed.Handle(Mouse(SDL_MOUSEMOTION, 100, 200), input);
  EXPECT_FLOAT_EQ(input.pointerPosition().x, 200);
  EXPECT_FLOAT_EQ(input.pointerPosition().y, 400);
  // A release carries a position too, and the pointer moves there: 10 becomes 20. It also frees
  // the press, so the finger below can take it.
  feed.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 20), input);
  EXPECT_TRUE(input.PointerWentUp());
  EXPECT_FLOAT_EQ(input.pointerPosition().x, 20);
  input.EndFrame();
  feed.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), input);
  EXPECT_FLOAT_EQ(input.pointerPosition().x, 480);
  EXPECT_FLOAT_EQ(input.pointerPosition().y, 540);
}

// Which events make the press, in order, and what the scene's pointer sees of them.
TEST(PointerFeedTest, TheFirstPointerDownOwnsThePressUntilItLetsGo) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    bool heldAtEnd;
    int releases;
  } cases[] = {
      {"a second finger tapping does not let go of the first",
       {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.9f, 0.05f),
        Finger(SDL_FINGERUP, 2, 0.9f, 0.05f)},
       true,
       0},
      {"the first finger lets go while a second is down",
       {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.9f, 0.05f),
        Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
       false,
       1},
      {"a mouse release does not end a finger's press",
       {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONUP, 10, 10)},
       true,
       0},
      {"a finger lifted does not end the mouse's press",
       {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
       true,
       0},
      {"mouse events made from touches count nothing",
       {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
       false,
       0},
      {"the right button is no press", {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)}, false, 0},
  };
  for (const auto& c : cases) {
    // A new feed and Input for each case, so that no press still held at the end of one is carried
    // into the next.
    PointerFeed feed;
    feed.SetSizes(100, 100, 100, 100);
    Input input;
    int releases = 0;
    for (const auto& e : c.events) {
      feed.Handle(e, input);
      // The flag must be read before EndFrame clears it; as a bool it adds 0 or 1, so this counts
      // the frames that saw a release.
      releases += input.PointerWentUp();
      input.EndFrame();
    }
    EXPECT_EQ(input.GetPointer(), c.heldAtEnd) << c.name;
    EXPECT_EQ(releases, c.releases) << c.name;
  }
}

// The held finger at 0.5 of 1000 pixels stays at 500; following the second one would give 900.
TEST(PointerFeedTest, ASecondFingerDoesNotMoveThePointerOfTheFirst) {
  PointerFeed feed;
  feed.SetSizes(100, 100, 1000, 1000);
  Input input;
  feed.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), input);
  feed.Handle(Finger(SDL_FINGERMOTION, 2, 0.9f, 0.1f), input);
  EXPECT_FLOAT_EQ(input.pointerPosition().x, 500);
}

TEST(PointerFeedTest, CancellingEndsAHeldPressOnceAndItsLateReleaseIsIgnored) {
  PointerFeed feed;
  feed.SetSizes(100, 100, 100, 100);
  Input input;
  feed.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), input);
  // Ends the frame of the press, so that the cancel falls in a later frame, as for a press being
  // held.
  input.EndFrame();
  feed.Cancel(input);
  EXPECT_TRUE(input.PointerWentUp());
  EXPECT_FALSE(input.GetPointer());
  input.EndFrame();
  // The button really comes up after the cancel. The press has no owner by then, so the game must
  // not hear of a second release.
  feed.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 10), input);
  EXPECT_FALSE(input.PointerWentUp());
  // And the next press is a press again.
  feed.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), input);
  EXPECT_TRUE(input.PointerWentDown());
}

}  // namespace
}  // namespace engine
