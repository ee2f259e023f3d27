// What a file or a person hands the game, crafted or wrong: content folders with broken files, save
// records nested 200,000 deep or dated in the year 9999, endless files given to --import-save and
// --input-script. The game refuses each with the file and the field named, or sets it aside and plays
// on, and never crashes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

std::string Nested(int depth) {
  return R"({"x":)" + std::string(depth, '[') + std::string(depth, ']') + R"(,"lives":3})";
}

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

  /// The first `bytes` bytes of a shipped file.
  static std::string ShippedPrefix(const std::string& file, std::size_t bytes) {
    return ReadText(fs::path(SKYHOOK_ASSETS_DIR) / file).substr(0, bytes);
  }
  /// A shipped picture with some of its compressed pixels inverted: whole in its layout, not decodable.
  static std::string Flipped(const std::string& file) {
    std::string bytes = ReadText(fs::path(SKYHOOK_ASSETS_DIR) / file);
    std::size_t at = bytes.find("IDAT") + 2000;
    for (std::size_t i = at; i < at + 64; ++i) bytes[i] = static_cast<char>(~bytes[i]);
    return bytes;
  }
  /// A PNG that declares `width` x `height` pixels and holds a few bytes of them.
  static std::string Png(std::uint32_t width, std::uint32_t height) {
    auto chunk = [](const std::string& type, const std::string& data) {
      std::string out;
      for (int shift : {24, 16, 8, 0}) out += static_cast<char>((data.size() >> shift) & 0xff);
      return out + type + data + std::string(4, '\0');  // the checksum is not what is refused
    };
    std::string header;
    for (std::uint32_t v : {width, height})
      for (int shift : {24, 16, 8, 0}) header += static_cast<char>((v >> shift) & 0xff);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", std::string(64, 'x')) +
           chunk("IEND", "");
  }
  /// The shipped layouts with the first one's platforms replaced by `count` in a row, `step` apart.
  static std::string WithPlatforms(int count, float step, float y) {
    nlohmann::json layouts = nlohmann::json::parse(ReadText(fs::path(SKYHOOK_ASSETS_DIR) / "segments/segments.json"));
    nlohmann::json& platforms = layouts["platformSegments"][0]["platforms"];
    platforms = nlohmann::json::array();
    for (int i = 0; i < count; ++i) platforms.push_back({1.0f + step * float(i), y});
    return layouts.dump();
  }

  fs::path folder, output;
  testing_support::LogGuard logs;
};

TEST_F(HostileContent, ContentThatCannotBePlayedIsRefusedAtTheStartNamingTheFileAndTheField) {
  const std::string levels = "levels/levels.json", segments = "segments/segments.json";
  const std::string world = "Sprites/World.json", boosts = "Icons/Boosts.json", states = "Icons/LevelStates.json";
  const std::string tooLarge = R"({"sprites":[],"pad":")" + std::string(5 << 20, ' ') + R"("})";
  // What stands at the file's place: its text, nothing, a pipe no one writes to, or a folder.
  enum class Kind { Text, Missing, Pipe, Folder };
  struct Case {
    const char* what;
    std::string file;
    std::string text;
    std::string message;
    Kind kind = Kind::Text;
    std::vector<std::string> alsoSaid = {};  // what a library prints on its own
  };
  const Case cases[] = {
      {"a level id past 10", levels, ShippedWith(levels, R"("levelID": 10,)", R"("levelID": 11,)"),
       "levels/levels.json: levels[9].levelID: must be a whole number from 1 to 10"},
      {"a level listed twice", levels, ShippedWith(levels, R"("levelID": 3,)", R"("levelID": 2,)"),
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
      {"levels nested 200,000 deep", levels,
       R"({"levels":)" + std::string(200000, '[') + std::string(200000, ']') + "}",
       "levels/levels.json: (file): nests deeper than 32 levels"},
      {"levels larger than content may be", levels, R"({"levels":[],"pad":")" + std::string(5 << 20, ' ') + R"("})",
       "/assets/levels/levels.json is larger than 4 MiB"},
      {"an offer of no known kind", "shop/offers.json",
       ShippedWith("shop/offers.json", R"("itemType": "Lives")", R"("itemType": "Hats")"),
       "shop/offers.json: shopItemOffers[0].itemType: must be one of Lives, Artifacts, GemsPack"},
      {"a segment name that is a number", segments, ShippedWith(segments, R"("name": "EvenRow")", R"("name": 7)"),
       "segments/segments.json: platformSegments[0].name: must be a text"},
      {"20,000 platforms in a segment 20 m wide", segments, WithPlatforms(20000, 0.0009f, 0),
       "segments/segments.json: platformSegments[0].platforms: holds 20000 platforms; a segment 20 m wide holds at "
       "most 100 (5 a metre, 20000 in all)"},
      {"platforms piled on one another", segments, WithPlatforms(60, 0.1f, 0),
       "segments/segments.json: platformSegments[0].platforms[5]: lies less than a metre from 5 other platforms (at "
       "most 4)"},
      {"a sheet region given as text", world, ShippedWith(world, R"("x": )", R"("x": "0", "was": )"),
       "Sprites/World.json: sprites[0].x: must be a whole number from 0 to 1000000"},
      {"no world sheet", world, "", "Sprites/World.json: (file): cannot open ", Kind::Missing},
      {"no list of looks", "Sprites/Looks.json", "", "Sprites/Looks.json: (file): cannot open ", Kind::Missing},
      {"a look's sky outside its folder", "Sprites/Looks.json",
       ShippedWith("Sprites/Looks.json", R"("sky":"SkyNight.png")", R"("sky":"../../etc/passwd.png")"),
       "Sprites/Looks.json: looks[1].sky: must name a .png file beside Sprites/Looks.json"},
      {"no picture for a look's sky", "Sprites/SkyStorm.png", "", "Sprites/SkyStorm.png: (file): cannot open ",
       Kind::Missing},
      {"a sky of 30000 x 30000 pixels", "Sprites/SkyNight.png", Png(30000, 30000),
       "Sprites/SkyNight.png: (file): declares 30000 x 30000 pixels; a picture is at most 4096 on a side"},
      {"a level in a look there is not", levels, ShippedWith(levels, R"("look": "Storm")", R"("look": "Fog")"),
       "levels/levels.json: levels[8].look: names no look of Sprites/Looks.json ('Fog'; there are Dusk, Night, Dawn, "
       "Noon, Storm)"},
      {"a world sheet larger than content may be", world, tooLarge, "/Sprites/World.json is larger than 4 MiB"},
      {"a world sheet without the cape", world, ShippedWith(world, R"("name": "Cape")", R"("name": "Cap")"),
       "Sprites/World.json: sprites: has no picture named Cape"},
      {"a world sheet that is a pipe", world, "", "/Sprites/World.json is not a regular file", Kind::Pipe},
      {"a wrong interface sheet", "UI/UI.json", ShippedWith("UI/UI.json", R"("w": )", R"("w": "wide", "was": )"),
       "UI/UI.json: sprites[0].w: must be a whole number from 0 to 1000000"},
      {"boosts that are not JSON", boosts, R"({"sprites": [)", "Icons/Boosts.json: (file): is not valid JSON"},
      {"boosts that are null", boosts, "null", "Icons/Boosts.json: (file): must be an object with texture and sprites"},
      {"boosts without one of the boosts", boosts,
       ShippedWith(boosts, R"("name": "BoostSlowMotion")", R"("name": "BoostSlow")"),
       "Icons/Boosts.json: sprites: has no picture named BoostSlowMotion"},
      {"level states nested 100 deep", states, R"({"sprites":)" + std::string(100, '[') + std::string(100, ']') + "}",
       "Icons/LevelStates.json: (file): nests deeper than 32 levels"},
      {"level states larger than content may be", states, tooLarge, "/Icons/LevelStates.json is larger than 4 MiB"},
      {"a world picture cut short", "Sprites/World.png", ShippedPrefix("Sprites/World.png", 5000),
       "Sprites/World.png: (file): is cut short"},
      {"a world picture of 30000 x 30000 pixels", "Sprites/World.png", Png(30000, 30000),
       "Sprites/World.png: (file): declares 30000 x 30000 pixels; a picture is at most 4096 on a side"},
      {"an interface picture with its pixels flipped",
       "UI/UI.png",
       Flipped("UI/UI.png"),
       "UI/UI.png: (file): cannot be decoded: Error reading the PNG file.",
       Kind::Text,
       {"libpng error", "cannot be decoded: Error reading"}},
      {"a shop picture that is text", "Icons/Shop.png", "garbage\n", "Icons/Shop.png: (file): is not a PNG picture"},
      {"a folder for the boosts' picture", "Icons/Boosts.png", "", "/Icons/Boosts.png is not a regular file",
       Kind::Folder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path assets = ContentWith(c.file, c.text);
    if (c.kind != Kind::Text) fs::remove(assets / c.file);
    if (c.kind == Kind::Pipe) {
      ASSERT_EQ(::mkfifo((assets / c.file).c_str(), 0644), 0);
    }
    if (c.kind == Kind::Folder) fs::create_directory(assets / c.file);
    EXPECT_EQ(Run("--headless --frames 2", "SKYHOOK_ASSETS_DIR=" + assets.string()), 2);
    std::string out = ReadText(output);
    EXPECT_NE(out.find("skyhook: "), std::string::npos) << out.substr(0, 2000);
    EXPECT_NE(out.find(c.message), std::string::npos) << out.substr(0, 2000);
    // The refusal is the one line said: nothing is logged before it, no component fails on the way out.
    testing_support::ExpectCleanOutput(output, c.alsoSaid);
    EXPECT_EQ(out.find("[warning]"), std::string::npos) << out.substr(0, 2000);
  }
}

// A segment may hold 20,000 platforms when they lie apart: laid and played like any other.
TEST_F(HostileContent, ASegmentOf20000PlatformsLyingApartIsLaidAndPlayed) {
  nlohmann::json layouts = nlohmann::json::parse(ReadText(fs::path(SKYHOOK_ASSETS_DIR) / "segments/segments.json"));
  nlohmann::json wide = layouts["platformSegments"][0];
  wide["name"] = "Wide";
  wide["width"] = 4000;
  wide["onlyWhenListed"] = true;
  // Columns a metre apart, five platforms a metre apart in each: no two closer than a metre.
  wide["platforms"] = nlohmann::json::array();
  for (int i = 0; i < 20000; ++i) wide["platforms"].push_back({0.5 + i / 5, -2.0 + i % 5});
  layouts["platformSegments"].push_back(wide);
  fs::path assets = ContentWith("segments/segments.json", layouts.dump());
  WriteText(
      assets / "levels/levels.json",
      ShippedWith("levels/levels.json", R"({ "levelID": 1, "look": "Dawn", "conditions": { "Distance": 60 } })",
                  R"({ "levelID": 1, "look": "Dawn", "conditions": { "Distance": 4000 }, "segments": ["Wide"] })"));
  fs::path trace = folder / "trace.jsonl";
  EXPECT_EQ(Run("--headless --level 1 --frames 120 --trace " + trace.string(), "SKYHOOK_ASSETS_DIR=" + assets.string()),
            0)
      << ReadText(output).substr(0, 2000);
  testing_support::ExpectCleanOutput(output);
  EXPECT_NE(ReadText(trace).find(R"("frame":100,)"), std::string::npos) << "the level was not played";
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
      {"/dev/zero", "/dev/zero", "/dev/zero is not a regular file; nothing changed"},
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
  const std::string message = "cannot read the input script /dev/zero: /dev/zero is not a regular file";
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
