// The interface sees the pointer before any component's update and takes what lands on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"

namespace engine {
namespace {

using testing_ui::UiScene;

/// Game code: records the game's view of the pointer in every update.
struct GameWatcher : ComponentOf<GameWatcher> {
  std::vector<std::string> seen;
  // Adds one string per update: D for pressed this frame, H for held, U for released. An empty
  // string is an update in which the game saw none of these, so the list also shows how many
  // updates ran.
  void Update() override {
    const Input& in = scene().input;
    seen.push_back(std::string(in.GetPointerDown() ? "D" : "") + (in.GetPointer() ? "H" : "") +
                   (in.GetPointerUp() ? "U" : ""));
  }
};

struct PointerFirst : ::testing::Test {
  UiScene ui;
  int clicks = 0, disabledClicks = 0;
  GameWatcher* game = nullptr;
  PointerFirst() {
    ui.AddButton("Button", 100, 100, 200, 100, &clicks);
    ui.AddButton("Disabled", 400, 100, 200, 100, &disabledClicks)->interactable = false;
    ui.AddElement("Backdrop", 700, 100, 200, 100)->AddComponent<Image>();
    auto* label = ui.AddElement("Label", 1000, 100, 200, 100)->AddComponent<Label>();
    label->text = "words do not catch the pointer";
    game = ui.scene.CreateObject("Game")->AddComponent<GameWatcher>();
    // Runs one frame to get the new objects going, then drops what it recorded, so each test's
    // list starts with its own first Step.
    ui.host.Step();
    game->seen.clear();
  }
};

TEST_F(PointerFirst, APressOnAnElementThatCatchesThePointerNeverReachesTheGame) {
  // Each case runs three frames: press, hold and release. A press that goes to the game reads as
  // DH, H, U, and one taken by the interface as three empty entries. A disabled button and a plain
  // image take it just as a working button does.
  struct Case {
    const char* where;
    Vector2 point;
    bool gameSees;
  } cases[] = {{"button", {200, 150}, false},
               {"disabled button", {500, 150}, false},
               {"backdrop without a handler", {800, 150}, false},
               {"label", {1100, 150}, true},
               {"empty screen", {1000, 800}, true}};
  for (const auto& c : cases) {
    game->seen.clear();
    ui.host.Press(c.point);
    ui.host.Step();
    ui.host.Step();
    ui.host.Release(c.point);
    ui.host.Step();
    std::vector<std::string> expected =
        c.gameSees ? std::vector<std::string>{"DH", "H", "U"} : std::vector<std::string>{"", "", ""};
    EXPECT_EQ(game->seen, expected) << c.where;
  }
  // The count covers all five cases, and only the first one is over the working button.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(disabledClicks, 0);
}

TEST_F(PointerFirst, AQuickTapOnAButtonClicksItBeforeTheGameUpdatesInThatFrame) {
  bool clickedBeforeUpdate = false;
  struct Reader : ComponentOf<Reader> {
    int* clicks = nullptr;
    bool* sawClick = nullptr;
    void Update() override {
      if (*clicks > 0) *sawClick = true;
    }
  };
  auto* reader = ui.scene.CreateObject("Reader")->AddComponent<Reader>();
  // Both pointers are set before the next Step, as the component's update reads through them
  // without a check.
  reader->clicks = &clicks;
  reader->sawClick = &clickedBeforeUpdate;
  ui.host.Step();
  ui.ui().Tap({200, 150});
  ui.host.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(clickedBeforeUpdate);
  EXPECT_EQ(game->seen.back(), "");
}

// Whoever gets the press keeps the pointer until it is let go: the button under the release gets
// no click, and the game still sees its U.
TEST_F(PointerFirst, AGamePressReleasedOverAButtonStaysTheGamesAndClicksNothing) {
  ui.host.Press({1000, 800});
  ui.host.Step();
  ui.host.Release({200, 150});
  ui.host.Step();
  EXPECT_EQ(game->seen, (std::vector<std::string>{"DH", "U"}));
  EXPECT_EQ(clicks, 0);
}

// The other way round, the release over empty screen is held back from the game, which never saw a
// press to go with it.
TEST_F(PointerFirst, AnInterfacePressReleasedOverTheGameGivesTheGameNoRelease) {
  ui.host.Press({200, 150});
  ui.host.Step();
  ui.host.Release({1000, 800});
  ui.host.Step();
  EXPECT_EQ(game->seen, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(clicks, 0) << "a press let go beside the button is no click";
}

TEST_F(PointerFirst, ScriptedClicksReachTheInterfaceAlone) {
  EXPECT_TRUE(ui.ui().Click("Button"));
  // This frame could still bring a second click or show the pointer to the game, so both are
  // checked after it.
  ui.host.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(game->seen, (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace engine
