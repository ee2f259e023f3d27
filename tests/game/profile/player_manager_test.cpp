/*
 * Exercises PlayerManager against a real encrypted store on disk, from first start through saving,
 * failed saves and damaged records. A manager loads its profile when it is created, so tests that
 * prepare a stored text do so before calling Manager(), and those that need a second load call
 * ResetInstance first. Changes live in memory until FlushStore or a pause writes them, which is
 * why the stored text is read after one of these. The expected gem counts build on the 5 gems of a
 * new profile.
 */
#include "game/profile/player_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/store/atomic_file.h"
#include "game/core/constants.h"
#include "game/profile/player_json.h"
#include "game/profile/store_settings.h"
#include "profile_fixture.h"
#include "support/log_capture.h"

using namespace game;

namespace {

// Both helpers open a store of their own with the game's path, password and salt. They work on
// what is on disk, independent of anything the manager holds in memory.
struct PlayerManagerTest : profile_test::ProfileTest {
  // Sees a manager's changes only once they have been flushed.
  std::string StoredText() {
    engine::SecureStore store(StoreSettings::StorePath(), StoreSettings::Password(), StoreSettings::Salt());
    return store.GetString(Constants::SAVE_PLAYER_KEY);
  }
  // Replaces the current record. What was stored before becomes the previous generation that the
  // fallback tests rely on.
  void StoreText(const std::string& text) {
    engine::SecureStore store(StoreSettings::StorePath(), StoreSettings::Password(), StoreSettings::Salt());
    store.SetString(Constants::SAVE_PLAYER_KEY, text);
  }
};

TEST_F(PlayerManagerTest, FirstStartMakesANewProfileAndWritesNothingUntilAChange) {
  int loaded = 0;
  // Subscribed before Manager() is called, because the event is raised while the manager is being
  // created.
  auto sub = PlayerManager::OnPlayerLoaded.Subscribe([&](Player&) { ++loaded; });
  auto& manager = Manager();
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(host.scene.time.targetFrameRate, 60);
  EXPECT_EQ(manager.Player().Lives(), 10);
  manager.FlushStore();
  // A flush without a change leaves no file behind, so just starting the game does not create a
  // save.
  EXPECT_FALSE(engine::FileExists(StoreSettings::StorePath()));
  manager.AddCurrency(CurrencyType::Gems, 3);
  manager.FlushStore();
  EXPECT_EQ(PlayerJSON::FromJson(StoredText()).record->gemsAmount, 8);
}

TEST_F(PlayerManagerTest, PauseSavesTheProfileToDiskBeforeReturning) {
  auto& manager = Manager();
  manager.Player().ActivateBoost(BoostType::None);
  engine::WallClock::Advance(42);
  // No FlushStore follows. The text is read through a separate store, so it can only be there if
  // the pause itself wrote it.
  host.scene.SetApplicationPaused(true);
  EXPECT_EQ(PlayerJSON::FromJson(StoredText()).record->quitDate, profile_test::FixedMoment().AddSeconds(42));
}

TEST_F(PlayerManagerTest, RemovingTheDataStartsANewProfile) {
  auto& manager = Manager();
  // Ten deaths use up the ten starting lives, so the lives seen afterwards must come from a new
  // profile.
  for (int i = 0; i < 10; ++i) manager.OnPlayerDied();
  manager.RemovePlayerData();
  EXPECT_TRUE(manager.HasEnoughLives());
  EXPECT_EQ(manager.Player().Lives(), 10);
  manager.FlushStore();
  EXPECT_TRUE(StoredText().empty());
}

TEST_F(PlayerManagerTest, SkillQueriesAndUnlockedSkills) {
  auto& manager = Manager();
  EXPECT_FALSE(manager.HasAllSkills());
  // A new player does own six skills, but at level 0 they are not unlocked, and only unlocked ones
  // are listed.
  EXPECT_TRUE(manager.GetPlayerSkills().empty());
  EXPECT_FLOAT_EQ(manager.GetRopeLength(), 3.0f);
  for (SkillType type : Enums::GetEnumValues<SkillType>()) manager.UpgradeSkill(type);
  EXPECT_TRUE(manager.HasAllSkills());
  EXPECT_EQ(manager.GetPlayerSkills().size(), 6u);
  EXPECT_TRUE(manager.HasCape());
  EXPECT_TRUE(manager.CanAttachRopeToCrackedPlatform());
  // An unknown currency is refused even for an amount of 0. For a known one, an amount equal to
  // the holding is enough: the starting 50 artifacts are still there after the six first upgrades.
  EXPECT_FALSE(manager.HasEnoughResource(static_cast<CurrencyType>(9), 0));
  EXPECT_TRUE(manager.HasEnoughResource(CurrencyType::Artifacts, 50));
  manager.ActivateBoost(BoostType::SlowMotion);
  EXPECT_TRUE(manager.IsSlowMotionActive());
  EXPECT_FALSE(manager.IsExtraRopesBoostActive());
}

// A record that decrypts but is no record is kept aside; the previous generation is loaded.
TEST_F(PlayerManagerTest, UnreadableRecordFallsBackToThePreviousOne) {
  {
    // The reference is confined to this block, since ResetInstance below ends the manager it
    // refers to.
    auto& manager = Manager();
    manager.AddCurrency(CurrencyType::Gems, 100);
    manager.FlushStore();
  }
  PlayerManager::ResetInstance();
  // The text is stored under the right key, so decryption succeeds and only parsing fails. The
  // record with 105 gems moves back to being the previous generation.
  StoreText("this is no record");
  testing_support::LogCapture log;
  auto& manager = Manager();
  EXPECT_EQ(manager.Player().Gems().GetCurrencyAmount(), 105);
  EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
  // After a fallback the store stays writable: 105 plus 1 reaches the disk as 106.
  manager.AddCurrency(CurrencyType::Gems, 1);
  manager.FlushStore();
  EXPECT_EQ(PlayerJSON::FromJson(StoredText()).record->gemsAmount, 106);
}

// Crafted records (a shared "save") that would exhaust the parser: each is set aside like any
// unreadable one and the previous generation loads.
TEST_F(PlayerManagerTest, ARecordNestedTooDeepOrTooLargeIsSetAsideAndTheBackupLoads) {
  const std::string deep = R"({"x":)" + std::string(200000, '[') + std::string(200000, ']') + R"(,"lives":1})";
  const std::string large = R"({"lives":1,"pad":")" + std::string(PlayerJSON::MAX_TEXT_BYTES, 'x') + R"("})";
  for (const std::string* crafted : {&deep, &large}) {
    SCOPED_TRACE(crafted == &deep ? "deep" : "large");
    PlayerManager::ResetInstance();
    // Each round starts from an absent folder. Otherwise a file set aside in the first round would
    // satisfy the check for ".bad-" in the second. The first flush has to create the folder again.
    std::filesystem::remove_all(folder);
    {
      auto& manager = Manager();
      manager.AddCurrency(CurrencyType::Gems, 100);
      // This flush puts the 105-gem record on disk, which the crafted text then pushes back to
      // being the backup.
      manager.FlushStore();
    }
    PlayerManager::ResetInstance();
    StoreText(*crafted);
    testing_support::LogCapture log;
    auto& manager = Manager();
    EXPECT_EQ(manager.Player().Gems().GetCurrencyAmount(), 105);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    bool setAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      setAside |= entry.path().filename().string().find(".bad-") != std::string::npos;
    EXPECT_TRUE(setAside);
  }
}

TEST_F(PlayerManagerTest, RecordWithoutSkillsLoadsUsableWithANotePerChoice) {
  // The quit date equals the fixture's clock, so it gives no cause for a date note. The warnings
  // come from the negative lives and the missing levels and skills.
  StoreText(R"({"lives":-2,"gemsAmount":4,"quitDate":"2024-03-05T17:04:09.5+02:00"})");
  testing_support::LogCapture log;
  auto& manager = Manager();
  EXPECT_EQ(manager.Player().Skills().size(), 6u);
  EXPECT_EQ(manager.Player().GetLevelState(1), LevelState::Unlocked);
  EXPECT_EQ(manager.Player().Lives(), 0);
  EXPECT_GE(log.Count(engine::LogLevel::Warning), 3);  // lives, levels, skills
  EXPECT_FLOAT_EQ(manager.GetRopeLength(), 3.0f);
}

TEST_F(PlayerManagerTest, EarlyQueryBeforeAwakeReadsTheRealProfile) {
  StoreText(Player().Save());
  {
    // The query is made while the batch is still open, so Player() has to load the profile itself
    // and cannot wait for Awake.
    engine::Scene::Batch batch(host.scene);
    auto* manager = host.scene.CreateObject("PlayerManager")->AddComponent<PlayerManager>();
    EXPECT_EQ(manager->Player().Gems().GetCurrencyAmount(), 5);
  }
}

// A save sealed with another key is neither read nor overwritten: the manager says why, and the
// changes of the profile it made in its place never reach the disk.
TEST_F(PlayerManagerTest, AStoreOfAnotherKeyIsReportedAndNeverWrittenOver) {
  {
    engine::SecureStore store(StoreSettings::StorePath(), "another-password", StoreSettings::Salt());
    store.SetString(Constants::SAVE_PLAYER_KEY, Player().Save());
  }
  // The raw bytes of the file are compared, because a store opened with the game's own key could
  // not read this record.
  std::vector<std::uint8_t> before;
  std::string error;
  ASSERT_TRUE(engine::ReadWholeFile(StoreSettings::StorePath(), before, error)) << error;
  auto& manager = Manager();
  EXPECT_NE(manager.StoreRefusal().find("another key"), std::string::npos) << manager.StoreRefusal();
  // A change is needed for the comparison to mean anything, since a flush without one writes
  // nothing anyway.
  manager.AddCurrency(CurrencyType::Gems, 100);
  manager.FlushStore();
  std::vector<std::uint8_t> after;
  ASSERT_TRUE(engine::ReadWholeFile(StoreSettings::StorePath(), after, error)) << error;
  EXPECT_EQ(after, before);
}

// While saves fail the manager says so, and the game keeps the changes in memory.
TEST_F(PlayerManagerTest, AFailingSaveIsReportedUntilOneGoesThrough) {
  testing_support::LogCapture log;
  auto& manager = Manager();
  EXPECT_EQ(manager.StoreRefusal(), "");
  EXPECT_FALSE(manager.IsSaveFailing());
  // The folder goes while the game runs, and a file comes to stand in its place.
  const std::filesystem::path away = folder.string() + "-away";
  std::filesystem::rename(folder, away);
  // The temporary stream closes at the end of the statement, so the file is in place before the
  // flush tries to write.
  std::ofstream(folder) << "a file where the folder should be";
  manager.AddCurrency(CurrencyType::Gems, 100);
  manager.FlushStore();
  EXPECT_TRUE(manager.IsSaveFailing());
  EXPECT_EQ(manager.Player().Gems().GetCurrencyAmount(), 105);
  std::filesystem::remove(folder);
  std::filesystem::rename(away, folder);
  manager.AddCurrency(CurrencyType::Gems, 1);
  manager.FlushStore();
  EXPECT_FALSE(manager.IsSaveFailing());
  // The 100 gems added while saving failed are included: 5 + 100 + 1 = 106. A failed save loses
  // nothing as long as the game keeps running.
  EXPECT_EQ(PlayerJSON::FromJson(StoredText()).record->gemsAmount, 106);
}

}  // namespace
