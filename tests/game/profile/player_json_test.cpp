/*
 * Checks the text form of a player profile in three stages: parsing text into a PlayerJSON,
 * repairing that record, and building a Player whose Save gives text again. FromJson returns
 * either a record plus notes or an error, and it may leave members at their defaults. Repair then
 * fills gaps and pulls values into range, adding a note for what it changes. Dates depend on
 * engine::WallClock, both for the offset they are written with and for judging how far ahead a
 * moment lies, so several expectations are tied to the fixture's fixed moment.
 */
#include "game/profile/player_json.h"

#include <gtest/gtest.h>

#include "game/profile/iso_date.h"
#include "game/profile/player.h"
#include "profile_fixture.h"

using namespace game;
using profile_test::FixedMoment;

namespace {

struct PlayerJsonTest : profile_test::ProfileTest {};

// Uses EXPECT, not ASSERT, because a function that returns a value cannot use the fatal form.
// After a refused text the caller therefore carries on with a default record. A given notes list
// is overwritten with the reader's notes, not extended.
PlayerJSON Read(const std::string& text, std::vector<std::string>* notes = nullptr) {
  auto read = PlayerJSON::FromJson(text);
  EXPECT_TRUE(read.record) << read.error;
  if (notes) *notes = read.notes;
  return read.record.value_or(PlayerJSON{});
}

TEST_F(PlayerJsonTest, EverySavedFieldSurvivesARoundTrip) {
  Player player;
  // The changes move members away from their starting values, so that a member dropped by the
  // writer or the reader would show up as a difference. Gems, for example, go from 5 to 42 and
  // artifacts from 50 to 30.
  player.AddCurrency(CurrencyType::Gems, 37);
  player.SpendCurrency(CurrencyType::Artifacts, 20);
  for (int i = 0; i < 3; ++i) player.OnPlayereDied();
  player.UnlockNextLevel(1);
  player.HasBeatRecord(321);
  player.SetCurrentTargetDistance(150);
  for (int i = 0; i < 11; ++i) player.IncreaseNumberOfGames();
  // Three steps finish the tutorial. An unfinished step is loaded as the first one, so stopping
  // earlier would make the loaded player differ from the saved one.
  for (int i = 0; i < 3; ++i) player.NextTutorialStep();
  player.UpgradeSkill(SkillType::LivesLimit);
  player.UpgradeSkill(SkillType::Cape);
  player.DeactivateSkill(SkillType::Cape);
  player.SetDoubledArtifactsIncomeDate();
  player.ActivateBoost(BoostType::ExtraRopes);
  // Seven decimals are the finest fraction the date text carries, so a loss of precision in the
  // last digit would be noticed.
  engine::WallClock::Advance(0.1234567);
  std::string text = player.Save();

  PlayerJSON record = Read(text);
  // The player is compared after Save, since Save stamps the quit date into it. Compared with its
  // state before the call, the record would differ.
  EXPECT_EQ(record, PlayerJSON(player));
  Player loaded(record);
  EXPECT_EQ(PlayerJSON(loaded), PlayerJSON(player));
  // The active boost is not part of the record, so ExtraRopes is gone after loading.
  EXPECT_EQ(loaded.ActiveBoost(), BoostType::None);
  EXPECT_EQ(loaded.QuitDate(), FixedMoment().AddSeconds(0.1234567));
  EXPECT_EQ(loaded.GetSkill(SkillType::Cape)->Level, 1);
  EXPECT_FALSE(loaded.GetSkill(SkillType::Cape)->IsActive());
  // Saving again stamps the quit date anew. The text still matches because the clock has not been
  // moved since the first Save.
  EXPECT_EQ(loaded.Save(), text);
}

TEST_F(PlayerJsonTest, DatesAreWrittenWithTheLocalOffsetAndReadBackAsLocalTime) {
  struct Case {
    const char* text;
    // Minutes east of UTC: 330 is written as +05:30 and -300 as -05:00.
    int clockOffset;
    const char* local;  // as written back at the clock's offset
  };
  // The smallest date is written without an offset. A text with an offset is converted: 17:04:09.5
  // at +02:00 is 16:04:09.5 at +01:00. A text without one is taken as local time at the clock's
  // offset. The last two cases carry the conversion over midnight, one of them into the next year:
  // 23:59:59Z plus 5:30 is 05:29:59 on January 1.
  for (auto c : {Case{"0001-01-01T00:00:00", 120, "0001-01-01T00:00:00"},
                 Case{"2024-03-05T17:04:09.5+02:00", 60, "2024-03-05T16:04:09.5+01:00"},
                 Case{"2024-03-05T17:04:09.5+02:00", 120, "2024-03-05T17:04:09.5+02:00"},
                 Case{"2024-03-05T17:04:09", -300, "2024-03-05T17:04:09-05:00"},
                 Case{"2024-03-05T23:30:00.0000001-01:30", 0, "2024-03-06T01:00:00.0000001+00:00"},
                 Case{"2024-12-31T23:59:59Z", 330, "2025-01-01T05:29:59+05:30"}}) {
    // The clock has to be set before parsing as well as before formatting, because text without an
    // offset takes its meaning from the clock.
    engine::WallClock::Set(FixedMoment(), c.clockOffset);
    auto date = IsoDate::Parse(c.text);
    ASSERT_TRUE(date) << c.text;
    EXPECT_EQ(IsoDate::Format(*date), c.local) << c.text;
  }
  // Refused are an impossible day, a space in place of the T, a dot with no digits after it, a
  // one-digit offset hour and an eighth decimal, besides texts that are no date at all.
  for (const char* bad : {"", "2024-02-30T00:00:00", "2024-03-05 17:04:09", "2024-03-05T17:04:09.", "yesterday",
                          "2024-03-05T17:04:09+2:00", "2024-03-05T17:04:09.12345678"})
    EXPECT_FALSE(IsoDate::Parse(bad)) << bad;
}

TEST_F(PlayerJsonTest, ReadingToleratesOrderUnknownMissingAndNullMembersAndSkillNameForms) {
  std::vector<std::string> notes;
  // Skill keys are accepted in another letter case or as the number of the skill: "5" is read as
  // LivesLimit. Item2 may also stand before Item1.
  PlayerJSON r = Read(R"({"skills":{"cape":{"Item2":true,"Item1":1},"5":{"Item1":2,"Item2":false},)"
                      R"("ROPELENGTH":{"Item1":3,"Item2":true}},"extra":[1,2],"lives":null,"gemsAmount":7})",
                      &notes);
  // Missing, null and unknown members are passed over without a note at this stage. Noting a gap
  // is left to Repair.
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(r.lives, 0);
  EXPECT_EQ(r.gemsAmount, 7);
  EXPECT_EQ(r.distanceRecord, 0);
  // A missing dictionary stays an empty optional, which keeps it distinct from one that is present
  // but has no entries.
  EXPECT_FALSE(r.levelsDictionary);
  EXPECT_TRUE(r.quitDate.IsMinValue());
  ASSERT_TRUE(r.skills);
  std::vector<SkillType> order;
  for (auto& [type, pair] : *r.skills) order.push_back(type);
  // The skills come out in the order of the text, not in the order of the enum.
  EXPECT_EQ(order, (std::vector<SkillType>{SkillType::Cape, SkillType::LivesLimit, SkillType::RopeLength}));
  EXPECT_EQ(*r.skills->Find(SkillType::LivesLimit), (std::pair<int, bool>{2, false}));
}

TEST_F(PlayerJsonTest, SkillOrderOfTheRecordIsKeptThroughLoadAndSave) {
  Player fresh;
  std::string text = fresh.Save();
  std::string swapped = text;
  // The trailing comma belongs to the cut piece, so the text stays valid JSON when Cape moves from
  // the fourth place to the first.
  std::string cape = R"("Cape":{"Item1":0,"Item2":true},)";
  swapped.erase(swapped.find(cape), cape.size());
  swapped.insert(swapped.find(R"("RopeLength")"), cape);
  std::vector<std::string> notes;
  PlayerJSON record = Read(swapped, &notes);
  // A complete record must pass through Repair without a note and without having its skills sorted
  // back into the default order.
  record.Repair(notes);
  EXPECT_TRUE(notes.empty());
  Player loaded(record);
  EXPECT_EQ(loaded.Skills().begin()->first, SkillType::Cape);
  EXPECT_EQ(loaded.Save(), swapped);
}

TEST_F(PlayerJsonTest, TextThatIsNoRecordIsRefused) {
  // Valid JSON is not enough, since the outermost value must be an object. The last text is an
  // object that is not closed.
  for (const char* text : {"", "not json", "[1,2]", "42", "\"text\"", "{\"lives\":1"})
    EXPECT_FALSE(PlayerJSON::FromJson(text).record) << text;
  // Nothing in it could be read as written: it would come out as zeros wholesale.
  for (const char* text :
       {R"({"lives":"x","gemsAmount":"x","artifactsAmount":"x","levelsDictionary":[],"distanceRecord":"x",)"
        R"("totalNumberOfGames":"x","currentTutorialStep":"x","currentTargetDistance":"x",)"
        R"("isAdShownForFirstTime":"x","nextLifeRegenerationDate":1,"quitDate":"soon","skills":[],)"
        R"("doubleArtifactsIncomeEndDate":1})",
        "{}", R"({"unknown":1,"lives":null})"}) {
    auto read = PlayerJSON::FromJson(text);
    EXPECT_FALSE(read.record) << text;
    // One readable member is enough to avoid this error: {"lives":1} is read, and its gaps are
    // left to Repair.
    EXPECT_EQ(read.error,
              "no member of the record holds a value of its type (each is missing, null or of another type)");
  }
}

TEST_F(PlayerJsonTest, TextNestedTooDeepOrLargerThanAnyRecordIsRefusedUnparsed) {
  struct Case {
    std::string text;
    const char* error;  // null: read
  };
  // The brackets sit inside the record's own object, so nested(31) reaches exactly 32 levels and
  // is read, while nested(32) reaches 33 and is refused.
  auto nested = [](int depth) {
    return R"({"x":)" + std::string(depth, '[') + std::string(depth, ']') + R"(,"lives":3})";
  };
  // The 200000-deep text is about 400 kB, well below the size limit, so the depth check has to be
  // what refuses it. In the last case the padding alone uses up the whole allowance, and the few
  // characters around it push the text over.
  const Case cases[] = {
      {nested(200000), "the text nests deeper than 32 levels"},
      {nested(32), "the text nests deeper than 32 levels"},  // the record's own object is one level
      {nested(31), nullptr},
      // Brackets inside a text are no nesting, escaped quotes do not end it.
      {R"({"x":")" + std::string(1000, '[') + R"(\"[[[","lives":3})", nullptr},
      {R"({"lives":3,"pad":")" + std::string(PlayerJSON::MAX_TEXT_BYTES, ' ') + R"("})",
       "the text is larger than 1 MiB"},
  };
  for (const Case& c : cases) {
    auto read = PlayerJSON::FromJson(c.text);
    if (c.error) {
      // Only the first 60 characters go into the message, as the texts run to hundreds of
      // thousands of characters.
      EXPECT_FALSE(read.record) << c.text.substr(0, 60);
      EXPECT_EQ(read.error, c.error);
    } else {
      // ASSERT ends the test here, because the next line reads through the optional.
      ASSERT_TRUE(read.record) << read.error;
      EXPECT_EQ(read.record->lives, 3);
    }
  }
}

// The game sets the next life at most one regeneration time ahead and doubled income five minutes
// ahead, and saves at once: a record with a moment further after its save is repaired, with a note.
TEST_F(PlayerJsonTest, MomentsFurtherAfterTheSaveThanTheGameSetsThemAreBroughtBack) {
  struct Case {
    const char* what;
    const char* members;
    const char* next;  // expected after the repair, as written
    const char* income;
    const char* note;  // part of a note, or null: none
  };
  // The limit is 300 s after the save, and a moment exactly on it is kept. A save at 17:00:00
  // therefore brings the year 9999 back to 17:05:00. Without a save moment, or with one more than
  // 600 s ahead of the clock, the clock itself is the base: 17:04:09.5 becomes 17:09:09.5. A save
  // at 17:10:00 is only 350.5 s ahead, so it still counts.
  const Case cases[] = {
      {"next life in the year 9999",
       R"("quitDate":"2024-03-05T17:00:00+02:00","nextLifeRegenerationDate":"9999-12-31T23:59:59+02:00")",
       "2024-03-05T17:05:00+02:00", "0001-01-01T00:00:00",
       "nextLifeRegenerationDate 9999-12-31T23:59:59+02:00 lies more than 300 s after the save"},
      {"doubled income in the year 9999",
       R"("quitDate":"2024-03-05T17:00:00+02:00","doubleArtifactsIncomeEndDate":"9999-01-01T00:00:00+02:00")",
       "0001-01-01T00:00:00", "2024-03-05T17:05:00+02:00",
       "doubleArtifactsIncomeEndDate 9999-01-01T00:00:00+02:00 lies more than 300 s"},
      {"no save moment: from now", R"("nextLifeRegenerationDate":"9999-12-31T23:59:59+02:00")",
       "2024-03-05T17:09:09.5+02:00", "0001-01-01T00:00:00", "lies more than 300 s after the save"},
      // The clock here stands at 2024-03-05T17:04:09.5+02:00: a save after that is from another clock.
      {"a save in the year 9999",
       R"("quitDate":"9999-01-01T00:00:00+02:00","doubleArtifactsIncomeEndDate":"9999-01-01T00:05:00+02:00")",
       "0001-01-01T00:00:00", "2024-03-05T17:09:09.5+02:00",
       "quitDate 9999-01-01T00:00:00+02:00 lies more than 600 s after the clock here (2024-03-05T17:04:09.5+02:00)"},
      {"a save within ten minutes of the clock here",
       R"("quitDate":"2024-03-05T17:10:00+02:00","doubleArtifactsIncomeEndDate":"2024-03-05T17:15:00+02:00")",
       "0001-01-01T00:00:00", "2024-03-05T17:15:00+02:00", nullptr},
      {"as the game writes them",
       R"("quitDate":"2024-03-05T17:00:00+02:00","nextLifeRegenerationDate":"2024-03-05T17:05:00+02:00","doubleArtifactsIncomeEndDate":"2024-03-05T17:04:00+02:00")",
       "2024-03-05T17:05:00+02:00", "2024-03-05T17:04:00+02:00", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> notes;
    PlayerJSON r = Read(std::string("{") + c.members + "}", &notes);
    // Drops the reader's notes, so that what is searched below comes from Repair alone.
    notes.clear();
    r.Repair(notes);
    EXPECT_EQ(IsoDate::Format(r.nextLifeRegenerationDate), c.next);
    EXPECT_EQ(IsoDate::Format(r.doubleArtifactsIncomeEndDate), c.income);
    bool found = false;
    for (const auto& n : notes) found |= c.note && n.find(c.note) != std::string::npos;
    bool anyDateNote = false;
    // The list cannot simply be expected to be empty: these records have no skills or levels, and
    // Repair notes that too. Only the wording shared by the date notes is looked for.
    for (const auto& n : notes) anyDateNote |= n.find(" lies more than ") != std::string::npos;
    if (c.note)
      EXPECT_TRUE(found);
    else
      EXPECT_FALSE(anyDateNote);
  }
}

// Values out of range, of the wrong type or missing are brought to the nearest usable one, each noted.
TEST_F(PlayerJsonTest, RepairMakesEveryRecordUsableAndNotesEachChoice) {
  struct Case {
    const char* text;
    const char* note;  // a part of one of the notes
  };
  // Some of these faults are noticed while reading, such as a text in place of a number, and
  // others by Repair, such as a negative amount. 99999999999 is a valid JSON number but does not
  // fit in 32 bits.
  const Case cases[] = {
      {R"({"lives":-3})", "lives -3 is negative"},
      {R"({"gemsAmount":-1})", "gemsAmount -1 is negative"},
      {R"({"artifactsAmount":99999999999})", "out of range"},
      {R"({"lives":"ten","gemsAmount":1})", "lives is not a number"},
      {R"({"currentTutorialStep":9})", "is no TutorialStep"},
      {R"({"levelsDictionary":{"1":7}})", "is no LevelState"},
      {R"({"levelsDictionary":{"x":1}})", "is no level id"},
      {R"({"skills":{"Wings":{"Item1":1,"Item2":true}}})", "is no skill"},
      {R"({"skills":{"Cape":{"Item1":4,"Item2":true}}})", "skill Cape level 4 is out of range"},
      {R"({"quitDate":"soon","lives":1})", "quitDate is not a date"},
      {R"({"isAdShownForFirstTime":1,"lives":1})", "is not true or false"},
      {R"({"lives":1})", "skills is missing"},
      {R"({"skills":{"Cape":{"Item1":1,"Item2":true}}})", "skill LivesLimit is missing"},
      {R"({"levelsDictionary":{"1":0}})", "level 1 is locked: opened"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> notes;
    PlayerJSON r = Read(c.text, &notes);
    // Repair gets the list that already holds the reader's notes and adds to it, so the expected
    // note may come from either stage.
    r.Repair(notes);
    bool found = false;
    for (auto& n : notes) found |= n.find(c.note) != std::string::npos;
    EXPECT_TRUE(found) << c.text;
    // Usable: six skills, ten levels, nothing negative.
    Player player(r);
    EXPECT_EQ(player.Skills().size(), 6u) << c.text;
    EXPECT_EQ(player.LevelsDictionary().size(), 10u) << c.text;
    EXPECT_GE(player.Lives(), 0);
    EXPECT_GE(player.Gems().GetCurrencyAmount(), 0);
    EXPECT_GE(player.Artifacts().GetCurrencyAmount(), 0);
    EXPECT_NE(player.GetLevelState(1), LevelState::Locked) << c.text;
    player.AddLives(1);
  }
  std::vector<std::string> notes;
  // States are stored as numbers: 0 is locked, 1 unlocked and 2 completed. Level 3 is missing and
  // follows the completed level 2, so it is opened. Level 5 is missing too but follows the locked
  // level 4, so it stays locked.
  PlayerJSON r = Read(R"({"levelsDictionary":{"1":2,"2":2,"4":0},"skills":{}})", &notes);
  r.Repair(notes);
  std::vector<std::pair<int, LevelState>> levels(r.levelsDictionary->begin(), r.levelsDictionary->end());
  EXPECT_EQ(levels[2], (std::pair<int, LevelState>{3, LevelState::Unlocked}));  // follows a completed level
  EXPECT_EQ(levels[4], (std::pair<int, LevelState>{5, LevelState::Locked}));
  std::vector<int> ids;
  for (auto& [id, state] : levels) ids.push_back(id);
  // Level 3 was filled in although 4 was already present, yet the ids must come out in ascending
  // order.
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

}  // namespace
