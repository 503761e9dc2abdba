/*
 * Checks that key-value settings kept in a JSON file outlive the object that wrote them, and that
 * wrong kinds, damaged files, unwritable paths and malformed text do no harm to what is stored.
 * The tests work in temporary folders of their own. Where it matters what reached the disk, a test
 * opens a second object on the same path, which can know only what the file holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

TEST(Preferences, ValuesOfEveryKindSurviveARestart) {
  test::TempFolder folder;
  {
    // The inner scope ends this object's life before the file is opened again, so the values
    // checked below can come only from the disk.
    Preferences prefs(folder / "prefs.json");
    prefs.SetInt("indQual", 2);
    prefs.SetInt("min", std::numeric_limits<int32_t>::min());
    prefs.SetFloat("volume", 0.1f);
    // JSON has no number for infinity or NaN, so these two values need a form of their own in the
    // file.
    prefs.SetFloat("huge", std::numeric_limits<float>::infinity());
    prefs.SetFloat("odd", NAN);
    prefs.SetString("sndState", "Off");
    prefs.SetString("freePrize", "12/23/2026 10:41:32 \"quoted\" 健康");
    prefs.SetString("empty", "");
  }
  Preferences reopened(folder / "prefs.json");
  EXPECT_EQ(reopened.GetInt("indQual"), 2);
  EXPECT_EQ(reopened.GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);
  EXPECT_EQ(reopened.GetFloat("huge"), std::numeric_limits<float>::infinity());
  // NaN compares unequal even to itself, hence isnan. The default of 1.0 makes a lost value show
  // up.
  EXPECT_TRUE(std::isnan(reopened.GetFloat("odd", 1.0f)));
  EXPECT_EQ(reopened.GetString("sndState"), "Off");
  EXPECT_EQ(reopened.GetString("freePrize"), "12/23/2026 10:41:32 \"quoted\" 健康");
  // An empty string is a stored value, not a missing one: the key exists and the default is not
  // used.
  EXPECT_TRUE(reopened.HasKey("empty"));
  EXPECT_EQ(reopened.GetString("empty", "default"), "");
}

TEST(Preferences, MissingKeyOrOtherKindGivesTheDefault) {
  test::TempFolder folder;
  Preferences prefs(folder / "prefs.json");
  prefs.SetString("BGM_TYPE", "1");
  prefs.SetInt("count", 3);

  EXPECT_EQ(prefs.GetInt("absent", 6), 6);
  EXPECT_EQ(prefs.GetInt("BGM_TYPE", 7), 7);
  // Kinds are not converted into each other: the stored int 3 gives the default 0.5, not 3.0.
  EXPECT_EQ(prefs.GetFloat("count", 0.5f), 0.5f);
  EXPECT_EQ(prefs.GetString("count", "none"), "none");
  EXPECT_TRUE(prefs.HasKey("BGM_TYPE"));
  EXPECT_FALSE(prefs.HasKey("absent"));

  prefs.SetInt("BGM_TYPE", 0);  // a new kind replaces the old value
  EXPECT_EQ(prefs.GetInt("BGM_TYPE", 1), 0);
  EXPECT_EQ(prefs.GetString("BGM_TYPE", "gone"), "gone");
}

TEST(Preferences, DeletionsAreWrittenThrough) {
  test::TempFolder folder;
  Preferences prefs(folder / "prefs.json");
  prefs.SetInt("a", 1);
  prefs.SetInt("b", 2);
  prefs.SetString("c", "three");
  prefs.DeleteKey("a");
  prefs.DeleteKey("never-there");
  // prefs is still alive here, so a second object that sees the deletion proves it was written at
  // once, not when prefs is destroyed.
  EXPECT_FALSE(Preferences(folder / "prefs.json").HasKey("a"));
  EXPECT_TRUE(Preferences(folder / "prefs.json").HasKey("b"));

  prefs.DeleteAll();
  Preferences reopened(folder / "prefs.json");
  EXPECT_FALSE(reopened.HasKey("b"));
  EXPECT_FALSE(reopened.HasKey("c"));
}

TEST(Preferences, DamagedFileIsReportedOnceReadAsEmptyAndKeptUntilTheNextWrite) {
  // Damage covers more than broken syntax: a root that is not an object, a value that does not fit
  // its stated type, an unknown type or format number, and an empty file. 4294967296 is 2^32, too
  // large for an int32_t.
  const char* damaged[] = {
      "\x01\x02 not json at all",
      "{\"format\":1,\"values\":{\"indQual\":{\"type\":\"int\",\"value\":2}",  // cut short
      "[1,2,3]",
      "{\"format\":1,\"values\":{\"indQual\":{\"type\":\"int\",\"value\":\"2\"}}}",
      "{\"format\":1,\"values\":{\"indQual\":{\"type\":\"int\",\"value\":4294967296}}}",
      "{\"format\":1,\"values\":{\"x\":{\"type\":\"colour\",\"value\":1}}}",
      "{\"format\":99,\"values\":{}}",
      "",
  };
  for (const char* content : damaged) {
    SCOPED_TRACE(content);
    test::TempFolder folder;
    folder.Write("prefs.json", content);
    Log::Capture log;
    Preferences prefs(folder / "prefs.json");
    // Counted before any value is read, so the one message comes from opening the file.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_FALSE(prefs.HasKey("indQual"));
    EXPECT_EQ(prefs.GetInt("indQual", 5), 5);
    // Opening and reading leave the damaged bytes alone. The first write replaces them, and by
    // then they must be in prefs.json.damaged.
    EXPECT_EQ(folder.Read("prefs.json"), content);

    prefs.SetInt("indQual", 1);
    EXPECT_EQ(Preferences(folder / "prefs.json").GetInt("indQual"), 1);
    EXPECT_EQ(folder.Read("prefs.json.damaged"), content);
  }
}

TEST(Preferences, FailedWriteIsLoggedAndTheValueHoldsForThisRun) {
  test::TempFolder folder;
  // The parent folder does not exist and is not created on demand, so the write made by SetInt
  // fails.
  Preferences prefs(folder / "no-such-folder" / "prefs.json");
  Log::Capture log;
  prefs.SetInt("indQual", 3);
  EXPECT_TRUE(log.Contains("Could not create"));
  EXPECT_EQ(prefs.GetInt("indQual"), 3);
}

TEST(Preferences, TextThatIsNotUtf8IsRefusedAndChangesNothing) {
  test::TempFolder folder;
  Preferences prefs(folder / "prefs.json");
  prefs.SetString("name", "Rex");
  // The byte 0xff never occurs in UTF-8, and 0xc3 opens a two-byte sequence whose second byte is
  // absent here. Keys and values are both checked.
  EXPECT_THROW(prefs.SetString("name", "\xff\xfe"), std::invalid_argument);
  EXPECT_THROW(prefs.SetInt("\xc3", 1), std::invalid_argument);
  EXPECT_EQ(Preferences(folder / "prefs.json").GetString("name"), "Rex");
  EXPECT_FALSE(prefs.HasKey("\xc3"));
}

TEST(Preferences, WritingLeavesNoTemporaryFileBehind) {
  test::TempFolder folder;
  Preferences prefs(folder / "prefs.json");
  prefs.SetInt("a", 1);
  // The second write replaces an existing file, so creating and replacing are both covered.
  prefs.SetInt("a", 2);
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json"));
}

}  // namespace
}  // namespace engine
