// What a file or a person hands the game, crafted or wrong: content folders with broken files, save
// records nested 200,000 deep or dated in the year 9999, endless files given to --import-save and
// --input-script. The game refuses each with the file and the field named, or sets it aside and plays
// on, and never crashes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_setup.h"
#include "engine/host/test_host.h"
#include "engine/store/data_folder.h"
#include "engine/store/secure_store.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/core/constants.h"
#include "game/gameplay/world_fixture.h"
#include "game/profile/player_manager.h"
#include "game/profile/store_settings.h"
#include "support/log_guard.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

/// A record as the game writes it, with `lives`, `gems` and the two moments given.
std::string Record(int lives, int gems, const std::string& nextLife, const std::string& quit) {
  return R"({"lives":)" + std::to_string(lives) + R"(,"gemsAmount":)" + std::to_string(gems) +
         R"(,"artifactsAmount":50,"levelsDictionary":{"1":1,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0,"8":0,"9":0,"10":0},)"
         R"("distanceRecord":0,"totalNumberOfGames":10,"currentTutorialStep":3,"currentTargetDistance":50,)"
         R"("isAdShownForFirstTime":false,"nextLifeRegenerationDate":")" +
         nextLife + R"(","quitDate":")" + quit +
         R"(","skills":{"RopeLength":{"Item1":0,"Item2":true},"FirstJumpForce":{"Item1":0,"Item2":true},)"
         R"("ReinforcedCrackedPlatforms":{"Item1":0,"Item2":true},"Cape":{"Item1":0,"Item2":true},)"
         R"("LivesRegenerationTime":{"Item1":0,"Item2":true},"LivesLimit":{"Item1":0,"Item2":true}},)"
         R"("doubleArtifactsIncomeEndDate":"0001-01-01T00:00:00"})";
}

std::string Nested(int depth) { return R"({"x":)" + std::string(depth, '[') + std::string(depth, ']') + R"(,"lives":3})"; }

/// The game's executable run as a child, in a folder of the test's own.
class HostileContent : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("skyhook-hostile-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    output = folder / "output.txt";
  }
  void TearDown() override { fs::remove_all(folder); }

  /// Runs the game; its exit code, or -1 when a signal ended it.
  int Run(const std::string& args, const std::string& environment = "") {
    std::string command = environment + " " + SKYHOOK_BINARY + " --data-dir " + (folder / "data").string() + " " +
                          args + " >" + output.string() + " 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  /// A copy of the shipped content with `file` written as `text`.
  fs::path ContentWith(const std::string& file, const std::string& text) {
    fs::path assets = folder / "assets";
    fs::remove_all(assets);
    fs::copy(SKYHOOK_ASSETS_DIR, assets, fs::copy_options::recursive);
    WriteText(assets / file, text);
    return assets;
  }
  /// The shipped text of a content file with `from` replaced by `to` (which must be there).
  std::string ShippedWith(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = ReadText(fs::path(SKYHOOK_ASSETS_DIR) / file);
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from << " is not in " << file;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }

  fs::path folder, output;
  testing_support::LogGuard logs;
};

TEST_F(HostileContent, ContentThatCannotBePlayedIsRefusedAtTheStartNamingTheFileAndTheField) {
  const std::string levels = "levels/levels.json";
  struct Case {
    const char* what;
    std::string file;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"a level id past 10", levels,
       ShippedWith(levels, R"("levelID": 10,)", R"("levelID": 11,)"),
       "levels/levels.json: levels[9].levelID: must be a whole number from 1 to 10"},
      {"a level listed twice", levels,
       ShippedWith(levels, R"("levelID": 3,)", R"("levelID": 2,)"),
       "levels/levels.json: levels[2].levelID: level 2 is listed twice (also at levels[1])"},
      {"an empty list", levels, R"({"levels": []})",
       "levels/levels.json: levels: level 1 is missing (each level from 1 to 10 is listed once)"},
      {"a level shorter than one water piece", levels,
       ShippedWith(levels, R"({ "Distance": 60 })", R"({ "Distance": 20 })"),
       "levels/levels.json: levels[0].conditions.Distance: 20 m is shorter than one water piece (waterWidth 32 m in "
       "segments/segments.json)"},
      {"a distance of a million metres", levels,
       ShippedWith(levels, R"({ "Distance": 60 })", R"({ "Distance": 1000000 })"),
       "levels/levels.json: levels[0].conditions.Distance: must be a whole number from 1 to 10000"},
      {"levels nested 200,000 deep", levels, R"({"levels":)" + std::string(200000, '[') + std::string(200000, ']') + "}",
       "levels/levels.json: (file): nests deeper than 32 levels"},
      {"levels larger than content may be", levels, R"({"levels":[],"pad":")" + std::string(5 << 20, ' ') + R"("})",
       "/assets/levels/levels.json is larger than 4 MiB"},
      {"an offer of no known kind", "shop/offers.json",
       ShippedWith("shop/offers.json", R"("itemType": "Lives")", R"("itemType": "Hats")"),
       "shop/offers.json: shopItemOffers[0].itemType: must be one of Lives, Artifacts, GemsPack"},
      {"a segment name that is a number", "segments/segments.json",
       ShippedWith("segments/segments.json", R"("name": "EvenRow")", R"("name": 7)"),
       "segments/segments.json: platformSegments[0].name: must be a text"},
      {"a sheet region given as text", "Sprites/World.json",
       ShippedWith("Sprites/World.json", R"("x": )", R"("x": "0", "was": )"),
       "Sprites/World.json: sprites[0].x: must be a whole number from 0 to 1000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path assets = ContentWith(c.file, c.text);
    EXPECT_EQ(Run("--headless --frames 2", "SKYHOOK_ASSETS_DIR=" + assets.string()), 2);
    std::string out = ReadText(output);
    EXPECT_NE(out.find(c.message), std::string::npos) << out.substr(0, 2000);
    // The refusal is the one line said: no component fails on the way out.
    testing_support::ExpectCleanOutput(output);
  }
}

// An interface sheet is drawn with placeholders when it is wrong; the warning says where it is wrong.
// Its pictures are then missing, and the interface cannot be built without them.
TEST_F(HostileContent, AWrongInterfaceSheetIsNamedWithItsFieldAndRefusedAtTheStart) {
  fs::path assets = ContentWith("UI/UI.json", ShippedWith("UI/UI.json", R"("w": 600)", R"("w": "wide")"));
  EXPECT_EQ(Run("--headless --frames 5", "SKYHOOK_ASSETS_DIR=" + assets.string()), 2);
  const std::string warning = "Malformed sprite sheet UI/UI.json: sprites[0].w: must be a whole number from 0 to 1000000";
  EXPECT_NE(ReadText(output).find("[warning] " + warning), std::string::npos) << ReadText(output);
  EXPECT_NE(ReadText(output).find("There is no sprite with ID UI/"), std::string::npos) << ReadText(output);
  testing_support::ExpectCleanOutput(output, {warning});
}

TEST_F(HostileContent, AnImportThatIsEndlessHugeDeepOrDatedInTheYear9999IsRefusedAndTheStoreIsLeftAlone) {
  // A sparse file: 600 MB long, nothing on disk.
  fs::path huge = folder / "huge.json";
  WriteText(huge, "{");
  fs::resize_file(huge, 600'000'000);
  fs::path deep = folder / "deep.json";
  WriteText(deep, Nested(200000));
  fs::path far = folder / "far.json";
  WriteText(far, Record(0, 5, "9999-03-06T17:08:09+00:00", "2024-03-06T17:03:09+00:00"));
  // Saved in the future and doubled income to match: measured from its own save alone, it would last.
  fs::path future = folder / "future.json";
  std::string futureRecord = Record(7, 33, "0001-01-01T00:00:00", "9999-03-06T17:03:09+00:00");
  futureRecord.replace(futureRecord.find(R"("doubleArtifactsIncomeEndDate":"0001-01-01T00:00:00")"), 52,
                       R"("doubleArtifactsIncomeEndDate":"9999-03-06T17:08:09+00:00")");
  WriteText(future, futureRecord);
  fs::path good = folder / "good.json";
  WriteText(good, Record(7, 33, "0001-01-01T00:00:00", "2024-03-06T17:03:09+00:00"));
  ASSERT_EQ(Run("--import-save " + good.string()), 0) << ReadText(output);
  fs::path store = folder / "data" / "profile.store";
  const std::string before = ReadText(store);
  ASSERT_FALSE(before.empty());

  struct Case {
    const char* what;
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {"/dev/zero", "/dev/zero", "/dev/zero is larger than 1 MiB; nothing changed"},
      {"a 600 MB file", huge.string(), huge.string() + " is larger than 1 MiB; nothing changed"},
      {"a record nested 200,000 deep", deep.string(), "is not a save record: the text nests deeper than 32 levels"},
      {"a next life due in the year 9999", far.string(),
       "nextLifeRegenerationDate 9999-03-06T17:08:09+00:00 lies more than 300 s after the save: set to "
       "2024-03-06T17:08:09+00:00"},
      {"a save dated in the year 9999", future.string(),
       "quitDate 9999-03-06T17:03:09+00:00 lies more than 600 s after the clock here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int code = Run("--import-save " + c.file, "TZ=UTC");
    EXPECT_EQ(code, 2) << "refused with an exit code, not a crash";
    EXPECT_NE(ReadText(output).find(c.message), std::string::npos) << ReadText(output).substr(0, 2000);
    EXPECT_EQ(ReadText(store), before) << "the stored record is untouched";
  }
}

TEST_F(HostileContent, AnInputScriptThatNeverEndsIsRefusedBeforeTheRun) {
  EXPECT_EQ(Run("--headless --frames 2 --input-script /dev/zero"), 2);
  const std::string message = "cannot read the input script /dev/zero: /dev/zero is larger than 1 MiB";
  EXPECT_NE(ReadText(output).find(message), std::string::npos) << ReadText(output).substr(0, 2000);
  testing_support::ExpectCleanOutput(output, {message});
}

/// The real scene on a data folder of the test's own.
class HostileSave : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("skyhook-hostile-save-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    engine::DataFolder::Set(folder.string());
    gameplay_test::ResetSingletons();
  }
  void TearDown() override {
    gameplay_test::ResetSingletons();
    engine::WallClock::UseSystem();
    engine::DataFolder::Set("");
    fs::remove_all(folder);
  }
  /// Writes the records as successive generations: the last is the newest, the one before it the backup.
  static void Store(std::initializer_list<std::string> records) {
    engine::SecureStore store(game::StoreSettings::StorePath(), game::StoreSettings::Password(),
                              game::StoreSettings::Salt());
    for (const auto& record : records) {
      store.SetString(game::Constants::SAVE_PLAYER_KEY, record);
      store.Flush();
    }
  }
  /// The game's scene on the test's folder, as a run without flags builds it.
  static std::unique_ptr<app::GameSetup> Build(engine::TestHost& host) {
    host.scene.screen = {1920, 1080};
    std::string error;
    auto setup = app::SetUpGame(host.scene, app::Options{}, error);
    EXPECT_TRUE(setup) << error;
    return setup;
  }
  std::string ShownText(engine::TestHost& host, const std::string& panel) {
    engine::GameObject* object = host.scene.Service<engine::UiSystem>().FindShown(panel);
    auto* label = object ? object->GetComponentInChildren<engine::Label>(false) : nullptr;
    return label ? label->text : "(not shown)";
  }

  fs::path folder;
  testing_support::LogGuard logs;
};

// A record nested 200,000 deep overflowed the parser's stack on every start; one whose every member
// had the wrong type was played as a profile of zeros, and the next saves rotated the good backup away.
// Either is set aside and the backup plays.
TEST_F(HostileSave, AStoredRecordThatCannotBeUsedIsSetAsideAndTheBackupPlays) {
  struct Case {
    const char* what;
    std::string record;
    const char* why;
  };
  const Case cases[] = {
      {"nested 200,000 deep", Nested(200000), "the save record is unreadable: the text nests deeper than 32 levels"},
      {"every member of the wrong type",
       R"({"lives":"x","gemsAmount":"x","artifactsAmount":"x","levelsDictionary":[],"distanceRecord":"x",)"
       R"("totalNumberOfGames":"x","currentTutorialStep":"x","currentTargetDistance":"x",)"
       R"("isAdShownForFirstTime":"x","nextLifeRegenerationDate":1,"quitDate":1,"skills":[],)"
       R"("doubleArtifactsIncomeEndDate":1})",
       "the save record is unreadable: no member of the record holds a value of its type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gameplay_test::ResetSingletons();
    fs::remove_all(folder);
    Store({Record(10, 123, "0001-01-01T00:00:00", "2024-03-06T17:03:09+00:00"), c.record});
    logs.Expect(c.why);
    logs.Expect("[Store] Loaded the backup");
    {
      engine::TestHost host;
      auto setup = Build(host);
      ASSERT_TRUE(setup);
      host.Steps(10);
      ASSERT_TRUE(host.scene.Service<engine::UiSystem>().Click("StartButton"));
      host.Steps(30);
      EXPECT_EQ(ShownText(host, "GemsPanel"), "123");
      bool setAside = false;
      for (const auto& entry : fs::directory_iterator(folder))
        setAside |= entry.path().filename().string().rfind("profile.store.bad-", 0) == 0;
      EXPECT_TRUE(setAside) << "the unusable file is kept aside";
      // The next save writes the backup's profile as the newest again.
      game::PlayerManager::Instance()->AddCurrency(game::CurrencyType::Gems, 1);
      game::PlayerManager::Instance()->FlushStore();
    }
    engine::SecureStore store(game::StoreSettings::StorePath(), game::StoreSettings::Password(),
                              game::StoreSettings::Salt());
    EXPECT_NE(store.GetString(game::Constants::SAVE_PLAYER_KEY).find(R"("gemsAmount":124)"), std::string::npos);
  }
}

// Today the wait before the first frame is 2.5e11 s pushed into an unsigned, and the record keeps
// the year 9999 until a frame puts it right.
TEST_F(HostileSave, ANextLifeDueInTheYear9999IsBroughtBackAtLoadAndTheLivesClockShowsFiveMinutes) {
  engine::DateTime now;
  engine::DateTime::FromParts(2024, 3, 6, 17, 3, 9, 0, now);
  engine::WallClock::Set(now, 0);
  Store({Record(0, 5, "9999-12-31T23:59:59+00:00", "2024-03-06T17:03:09+00:00")});
  logs.Expect("Save record: nextLifeRegenerationDate 9999-12-31T23:59:59+00:00 lies more than 300 s after the save");
  engine::TestHost host;
  auto setup = Build(host);
  ASSERT_TRUE(setup);
  auto* manager = game::PlayerManager::Instance();
  EXPECT_EQ(manager->GetTimeToRegenerateLife(), 300u);
  engine::DateTime due;
  engine::DateTime::FromParts(2024, 3, 6, 17, 8, 9, 0, due);
  EXPECT_EQ(manager->Player().NextLifeRegenerationDate(), due);
  host.Steps(10);
  ASSERT_TRUE(host.scene.Service<engine::UiSystem>().Click("StartButton"));
  host.Steps(30);
  EXPECT_EQ(ShownText(host, "LivesPanel"), "05:00");
  engine::WallClock::Advance(300);
  host.Step();
  EXPECT_EQ(ShownText(host, "LivesPanel"), "1");
}

}  // namespace
