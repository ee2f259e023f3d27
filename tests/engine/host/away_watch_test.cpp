/*
 * Drives AwayWatch with hand-made SDL events and checks, after each one, the change it reports and
 * the state it holds. Being minimised, hidden or in the background are separate reasons to be
 * away. WentAway is reported when the first reason begins and CameBack when the last one ends;
 * events in between give None.
 */
#include "engine/host/away_watch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Zeroing the event first leaves the fields the test does not set with a known value.
SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}
SDL_Event App(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

using Change = AwayWatch::Change;

TEST(AwayWatchTest, TheApplicationIsAwayWhileAnyReasonHolds) {
  // The change is what this one event reports, while away is the state after it, so a repeated
  // reason reads None with away still true.
  struct Step {
    SDL_Event event;
    Change change;
    bool away;
  };
  // Background ends at DIDENTERFOREGROUND, not at WILLENTERFOREGROUND. A minimised window is taken
  // as back on RESTORED, MAXIMIZED or FOCUS_GAINED, but a RESTORED with nothing to end reports
  // None.
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"minimised and restored",
       {{Window(SDL_WINDOWEVENT_MINIMIZED), Change::WentAway, true},
        {Window(SDL_WINDOWEVENT_RESTORED), Change::CameBack, false}}},
      {"hidden and shown",
       {{Window(SDL_WINDOWEVENT_HIDDEN), Change::WentAway, true},
        {Window(SDL_WINDOWEVENT_SHOWN), Change::CameBack, false}}},
      {"the system's background and foreground",
       {{App(SDL_APP_WILLENTERBACKGROUND), Change::WentAway, true},
        {App(SDL_APP_DIDENTERBACKGROUND), Change::None, true},
        {App(SDL_APP_WILLENTERFOREGROUND), Change::None, true},
        {App(SDL_APP_DIDENTERFOREGROUND), Change::CameBack, false}}},
      // A window manager that minimises by hiding sends both, and both come back.
      {"hidden and minimised together",
       {{Window(SDL_WINDOWEVENT_HIDDEN), Change::WentAway, true},
        {Window(SDL_WINDOWEVENT_MINIMIZED), Change::None, true},
        {Window(SDL_WINDOWEVENT_RESTORED), Change::None, true},
        {Window(SDL_WINDOWEVENT_SHOWN), Change::CameBack, false}}},
      {"back in the foreground while still minimised",
       {{App(SDL_APP_WILLENTERBACKGROUND), Change::WentAway, true},
        {Window(SDL_WINDOWEVENT_MINIMIZED), Change::None, true},
        {App(SDL_APP_DIDENTERFOREGROUND), Change::None, true},
        {Window(SDL_WINDOWEVENT_MAXIMIZED), Change::CameBack, false}}},
      {"a window given the focus is on screen",
       {{Window(SDL_WINDOWEVENT_MINIMIZED), Change::WentAway, true},
        {Window(SDL_WINDOWEVENT_FOCUS_GAINED), Change::CameBack, false}}},
      {"other window events change nothing",
       {{Window(SDL_WINDOWEVENT_FOCUS_LOST), Change::None, false},
        {Window(SDL_WINDOWEVENT_RESTORED), Change::None, false},
        {Window(SDL_WINDOWEVENT_SIZE_CHANGED), Change::None, false}}},
  };
  for (const auto& c : cases) {
    // Each case needs a fresh watch, since a reason left over from the previous case would turn
    // its first WentAway into None.
    AwayWatch watch;
    int index = 0;
    for (const auto& step : c.steps) {
      EXPECT_EQ(watch.Handle(step.event), step.change) << c.name << ", step " << index;
      EXPECT_EQ(watch.away(), step.away) << c.name << ", step " << index;
      ++index;
    }
  }
}

}  // namespace
}  // namespace engine
