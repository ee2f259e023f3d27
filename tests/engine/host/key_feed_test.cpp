/*
 * Follows key events from SDL into the engine's Input, through KeyFeed alone and through
 * WindowEvents with a whole Scene. Space and the Enter keys act as a pointer press, other keys ask
 * to go back or to toggle full screen, and losing the focus releases what is held. The down and up
 * answers belong to one frame, so tests call EndFrame between a press and whatever they check
 * next.
 */
#include "engine/host/key_feed.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/host/window_events.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// The feed is driven by the scancode, the modifiers and the repeat flag; the keycode stays zero.
SDL_Event KeyFeedEvent(bool down, SDL_Scancode code, Uint16 mod = 0, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST(KeyFeedTest, SpaceAndEnterHoldLikeThePointerAndTheirRepeatsAreOnePress) {
  for (SDL_Scancode code : {SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) {
    SCOPED_TRACE(SDL_GetScancodeName(code));
    KeyFeed feed;
    Input input;
    feed.Handle(KeyFeedEvent(true, code), input);
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.PressFromKey());
    // Ending the frame clears the down answer, so a true one after the next event could come from
    // the repeat alone. The held state carries over.
    input.EndFrame();
    feed.Handle(KeyFeedEvent(true, code, 0, true), input);
    EXPECT_FALSE(input.GetPointerDown()) << "a repeat pressed again";
    EXPECT_TRUE(input.GetPointer());
    feed.Handle(KeyFeedEvent(false, code), input);
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());
  }
}

TEST(KeyFeedTest, EscapeAndThePhonesBackKeyGoBackAndF11OrAltEnterToggleFullScreen) {
  struct Case {
    SDL_Event event;
    bool back;
    bool fullScreen;
  } cases[] = {
      {KeyFeedEvent(true, SDL_SCANCODE_ESCAPE), true, false},
      {KeyFeedEvent(true, SDL_SCANCODE_AC_BACK), true, false},
      {KeyFeedEvent(false, SDL_SCANCODE_ESCAPE), false, false},
      {KeyFeedEvent(true, SDL_SCANCODE_F11), false, true},
      {KeyFeedEvent(true, SDL_SCANCODE_F11, 0, true), false, false},
      {KeyFeedEvent(true, SDL_SCANCODE_RETURN, KMOD_LALT), false, true},
      {KeyFeedEvent(true, SDL_SCANCODE_A), false, false},
  };
  // Going back is recorded in Input, while full screen is the return value of Handle. A repeated
  // F11 does nothing, or holding the key would flip the mode again and again. Enter with Alt must
  // toggle without also starting a press.
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.event.key.keysym.scancode));
    KeyFeed feed;
    Input input;
    bool toggled = feed.Handle(c.event, input) == KeyFeed::Action::ToggleFullScreen;
    EXPECT_EQ(toggled, c.fullScreen);
    EXPECT_EQ(input.BackWentDown(), c.back);
    EXPECT_FALSE(input.GetPointerDown()) << "Alt+Enter pressed as Enter";
  }
}

TEST(KeyFeedTest, AKeysPressEndsWithItsKeyNotWithAMouseButtonOrAnotherKey) {
  Input input;
  input.PressKey(Key::Space);
  input.EndFrame();
  // Neither the pointer's release nor the release of Enter, which was never pressed, may end a
  // press that Space began.
  input.Release({10, 10});
  input.ReleaseKey(Key::Enter);
  EXPECT_TRUE(input.GetPointer());
  EXPECT_FALSE(input.GetPointerUp());
  input.ReleaseKey(Key::Space);
  EXPECT_TRUE(input.GetPointerUp());
}

TEST(WindowEventsTest, LosingFocusLetsGoOfWhatIsHeldAndTellsTheScene) {
  Scene scene;
  WindowEvents events;
  std::vector<bool> told;
  auto subscription = scene.FocusChanged.Subscribe([&](bool focused) { told.push_back(focused); });
  events.Handle(KeyFeedEvent(true, SDL_SCANCODE_SPACE), scene);
  // Space is still held when the focus goes; with its down answer cleared, the up answer below
  // comes from the loss.
  scene.input.EndFrame();
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  events.Handle(lost, scene);
  EXPECT_FALSE(scene.focused());
  EXPECT_FALSE(scene.input.GetPointer());
  EXPECT_TRUE(scene.input.GetPointerUp());
  SDL_Event gained = lost;
  gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  events.Handle(gained, scene);
  // The second gain changes nothing, so told holds a single true after the false.
  events.Handle(gained, scene);
  EXPECT_TRUE(scene.focused());
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace engine
