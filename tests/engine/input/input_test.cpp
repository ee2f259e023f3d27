#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// One frame of pointer events, then whether the interface takes this frame's press; the game's
// view is read after that, as game code reads it.
struct FrameOfInput {
  std::string events;  // in order: 'd' down, 'u' up
  bool interfaceTakes;
  std::string gameSees;  // "D" went down, "H" held, "U" released
};

struct Case {
  const char* name;
  std::vector<FrameOfInput> frames;
};

std::string GameView(const Input& input) {
  return std::string(input.GetPointerDown() ? "D" : "") + (input.GetPointer() ? "H" : "") +
         (input.GetPointerUp() ? "U" : "");
}

class InputOwnership : public ::testing::TestWithParam<Case> {};

TEST_P(InputOwnership, APressAndItsReleaseHaveOneOwner) {
  Input input;
  int index = 0;
  for (const auto& frame : GetParam().frames) {
    for (char e : frame.events) e == 'd' ? input.Press({1, 1}) : input.Release({1, 1});
    if (frame.interfaceTakes) input.TakeForInterface();
    EXPECT_EQ(GameView(input), frame.gameSees) << "frame " << index;
    input.EndFrame();
    ++index;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputOwnership,
    ::testing::Values(Case{"GamePressHeldAndReleased", {{"d", false, "DH"}, {"", false, "H"}, {"u", false, "U"}}},
                      Case{"InterfacePressHeldAndReleased", {{"d", true, ""}, {"", false, ""}, {"u", false, ""}}},
                      Case{"QuickTapOnTheInterface", {{"du", true, ""}, {"", false, ""}}},
                      Case{"QuickTapOnTheGame", {{"du", false, "DU"}}},
                      // The release of the interface's press and a new press of the game's in one frame.
                      Case{"InterfaceReleaseThenGamePress", {{"d", true, ""}, {"ud", false, "DH"}, {"u", false, "U"}}},
                      // The release of the game's press and a new press on the interface in one frame.
                      Case{"GameReleaseThenInterfacePress", {{"d", false, "DH"}, {"ud", true, "U"}, {"u", false, ""}}},
                      // Taking nothing when nothing went down this frame leaves a held game press alone.
                      Case{"TakingWithoutAPressChangesNothing",
                           {{"d", false, "DH"}, {"", true, "H"}, {"u", true, "U"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(InputTest, TheInterfaceStillSeesEveryPressAndRelease) {
  Input input;
  input.Press({3, 4});
  input.TakeForInterface();
  EXPECT_TRUE(input.PointerWentDown());
  EXPECT_TRUE(input.TakenByInterface());
  EXPECT_FALSE(input.GetPointerDown());
  input.EndFrame();
  input.Release({5, 6});
  EXPECT_TRUE(input.PointerWentUp());
  EXPECT_FALSE(input.GetPointerUp());
  EXPECT_EQ(input.pointerPosition().x, 5);
}

}  // namespace
}  // namespace engine
