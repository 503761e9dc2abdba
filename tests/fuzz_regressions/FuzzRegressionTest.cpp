// Inputs the fuzz targets (fuzz/) found to crash or to reach undefined behaviour, replayed through the
// code they broke. Each must now be refused with the loader's own error, which names the file, so that
// start-up stops with a message instead of dying.
//
// Disabled cases wait for the fix in a file their test does not own; the fix is described beside each.
// Drop the  prefix with the fix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/ContentFile.h"
#include "engine/platform/Localization.h"
#include "engine/script/InputScript.h"
#include "tests/engine/platform/TempFolder.h"
#include "world/WorldData.h"

namespace {

using Quorvane::Data::ContentError;

std::string Input(const std::string& name) {
  const auto file = std::filesystem::path(QUORVANE_SOURCE_DIR) / "tests/fuzz_regressions/inputs" / name;
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in.is_open()) << file;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `load` and expects an `Error` whose message names `file` (and `key`, when given); any other
// exception fails the test (instead of ending the test program, as it ended the game).
template <class Error, class Load>
void ExpectRefusedNaming(const std::string& file, Load load, const std::string& key = "") {
  try {
    load();
    ADD_FAILURE() << "the loader accepted " << file;
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the loader let another error escape: " << e.what();
  }
}

// A number beyond the range of a double ("1e3038") makes the JSON parser throw out_of_range, not the
// parse_error the loaders catch. Fix (in ContentNode::Load, WorldData's Reader::Parse and
// Localization::ReadTable): catch nlohmann::json::exception, the base of both, where parse_error is caught.
class FuzzRegressionNumberOverflow : public ::testing::Test {
 protected:
  engine::test::TempFolder folder;
};

TEST_F(FuzzRegressionNumberOverflow, DataAssetFileIsAContentError) {
  folder.Write("upgrades.json", Input("content_number_overflow.json"));
  const std::string file = (folder / "upgrades.json").string();
  ExpectRefusedNaming<ContentError>(file, [&] { Quorvane::Data::ContentNode::Load(file); });
}

TEST_F(FuzzRegressionNumberOverflow, WorldLayoutIsAContentError) {
  folder.Write("animals.json", R"({"species": []})");
  folder.Write("layout.json", Input("world_number_overflow.json"));
  ExpectRefusedNaming<ContentError>((folder / "layout.json").string(),
                                    [&] { Quorvane::Game::WorldData::Load(folder.Path()); });
}

TEST_F(FuzzRegressionNumberOverflow, LocalizationTableIsALocalizationError) {
  folder.Write("en.json", Input("l10n_number_overflow.json"));
  engine::Localization localization;
  ExpectRefusedNaming<engine::LocalizationError>((folder / "en.json").string(), [&] {
    localization.Load(folder.Path(), "en", [](const char*) -> const char* { return nullptr; });
  });
}

// Layer numbers become bit masks (1 << layer): a layer of 32 or more, or below 0, was undefined behaviour.
// Fix (WorldData::Load, where the layers are read): refuse a number outside 0..31 with layers.Fail(name,
// "must be a layer number from 0 to 31").
TEST_F(FuzzRegressionNumberOverflow, WorldLayerBeyondTheMaskIsAContentError) {
  folder.Write("animals.json", R"({"species": []})");
  folder.Write("layout.json", Input("world_layer_beyond_31.json"));
  ExpectRefusedNaming<ContentError>((folder / "layout.json").string(),
                                    [&] { Quorvane::Game::WorldData::Load(folder.Path()); }, "layers.ground");
}

// "frames 4888...8" parsed as a float that no long holds; the runner's cast to long was undefined (under
// the sanitizers the script runner aborts). Fix (InputScript::Parse, the frames branch): refuse counts
// above std::numeric_limits<int>::max() with fail("too many frames"), as a negative duration is refused.
TEST(FuzzRegressionInputScript, FrameCountNoCounterHoldsIsAParseError) {
  const std::string script = Input("script_frames_beyond_long.script");
  try {
    engine::InputScript::Parse(script);
    ADD_FAILURE() << "the parser accepted a frame count beyond any counter";
  } catch (const engine::InputScript::ParseError& e) {
    EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
  }
}

}  // namespace
