// The top bar over the windows in the real scene, drawn as the host draws it: a window's dimmed still
// holds the world beneath, while the bar's balances and lives countdown stay live above it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/time/wall_clock.h"
#include "engine/ui/rect_transform.h"
#include "game/core/constants.h"
#include "support/drawn_game.h"
#include "support/real_scene_test.h"

namespace {

using testing_support::DrawnGame;

class LiveTopBar : public testing_support::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    AdvertsAtOnce();
    // The lives clock moves only when a case moves it.
    engine::WallClock::Set(engine::WallClock::Now(), engine::WallClock::UtcOffsetMinutes());
  }
  void TearDown() override {
    RealSceneTest::TearDown();
    engine::WallClock::UseSystem();
  }

  /// The drawn pixels under a shown element, row after row.
  static std::vector<std::uint8_t> PixelsUnder(DrawnGame& game, const std::string& name) {
    engine::GameObject* element = game.Ui().FindShown(name);
    EXPECT_NE(element, nullptr) << name << " is not shown";
    auto* rect = element ? element->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return {};
    engine::UiRect r = rect->screenRect();
    std::vector<std::uint8_t> all = game.Pixels(), under;
    for (int y = std::max(0, int(r.y)); y < std::min(game.height, int(r.y + r.height)); ++y)
      for (int x = std::max(0, int(r.x)); x < std::min(game.width, int(r.x + r.width)); ++x)
        for (int c = 0; c < 4; ++c)
          under.push_back(all[(std::size_t(y) * std::size_t(game.width) + std::size_t(x)) * 4 + std::size_t(c)]);
    return under;
  }
};

struct Case {
  const char* name;
  std::function<void(DrawnGame&)> openWindow;
  const char* barText;                     // the top bar's label that must follow
  std::function<void(DrawnGame&)> change;  // what changes it while the window stays open
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class LiveTopBarCases : public LiveTopBar, public ::testing::WithParamInterface<Case> {};

TEST_P(LiveTopBarCases, TheTopBarDrawnOverAnOpenWindowFollowsWhatItShows) {
  const Case& c = GetParam();
  DrawnGame game;
  game.Click("StartButton");
  c.openWindow(game);
  game.Steps(30);
  // The window's still is in use: the world beneath is not drawn.
  ASSERT_TRUE(game.Ui().CoversWorld(*game.graphics)) << c.name;
  std::vector<std::uint8_t> before = PixelsUnder(game, c.barText);
  c.change(game);
  game.Steps(5);
  ASSERT_TRUE(game.Ui().CoversWorld(*game.graphics)) << c.name << ": the window closed";
  EXPECT_NE(PixelsUnder(game, c.barText), before) << c.name << ": the top bar still shows what it showed";
}

const Case CASES[] = {
    {"gems_paid_for_a_boost", [](DrawnGame& g) { g.Click("FreeRunButton"); }, "GemsPanel/ValueText",
     [](DrawnGame& g) {
       const auto& cost = game::Constants::BOOSTS_ACTIVATION_COST;
       int gems = g.Player().GetCurrencyType(cost.currencyType)->GetCurrencyAmount();
       g.Click("BoostUI1");
       ASSERT_EQ(g.Player().GetCurrencyType(cost.currencyType)->GetCurrencyAmount(), gems - cost.cost);
     }},
    {"lives_countdown_under_the_no_lives_window",
     [](DrawnGame& g) {
       while (g.Player().Lives() > 0) g.Player().OnPlayereDied();
       g.Click("FreeRunButton");
       ASSERT_NE(g.Ui().FindShown("NoLivesWindow"), nullptr);
     },
     "LivesText",
     // Seconds go by: a player watching sees the next life come nearer.
     [](DrawnGame& g) {
       engine::WallClock::Advance(3);
       g.Steps(2);
     }},
};

INSTANTIATE_TEST_SUITE_P(RealScene, LiveTopBarCases, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
