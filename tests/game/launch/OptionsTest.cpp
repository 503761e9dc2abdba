/*
 * Feeds argument lists to ParseOptions and checks the resulting fields, the help text and the
 * refusals. Parsing is a plain call from strings to an Options value, with an OptionsError thrown
 * for input it does not accept, so each test stands alone.
 */
#include <gtest/gtest.h>

#include "game/launch/Options.h"

using namespace Quorvane::Launch;

namespace {

TEST(OptionsTest, reads_every_option) {
  Options o = ParseOptions({"--headless", "--frames", "600",      "--seed", "42",       "--data-dir", "/tmp/x",
                            "--lang",     "ru",       "--script", "s.txt",  "--window", "1600x900",   "--autoplay",
                            "--minutes",  "2.5",      "--scene",  "game",   "--host",   "none"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 600);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.language, "ru");
  EXPECT_EQ(o.scriptFile, "s.txt");
  EXPECT_EQ(o.windowWidth, 1600);
  EXPECT_EQ(o.windowHeight, 900);
  EXPECT_TRUE(o.autoplay);
  // The minutes are held in an optional, which must be dereferenced and is filled only because the
  // option was given.
  EXPECT_FLOAT_EQ(*o.minutes, 2.5f);
  EXPECT_EQ(o.scene, "game");
  EXPECT_EQ(o.host, "none");
  // Frame times have to be tried in a separate call, because the list above contains --headless
  // and the parser refuses the two together.
  EXPECT_FALSE(o.frameTimes);
  EXPECT_TRUE(ParseOptions({"--window", "1280x720", "--frame-times"}).frameTimes);
  EXPECT_EQ(ParseOptions({"--frames", "5", "--frames", "7"}).frames, 7) << "the last one given wins";
  // A screen size is accepted together with --headless; on its own it is among the errors tested
  // below.
  Options phone = ParseOptions({"--headless", "--screen", "2400x1080"});
  EXPECT_EQ(phone.screenWidth, 2400);
  EXPECT_EQ(phone.screenHeight, 1080);
}

TEST(OptionsTest, dump_save_takes_an_optional_file) {
  // The word after --dump-save is another option, so it must be parsed as such and not swallowed
  // as the file name.
  Options bare = ParseOptions({"--dump-save", "--headless"});
  EXPECT_TRUE(bare.dumpSaveRequested);
  EXPECT_TRUE(bare.headless);
  EXPECT_EQ(bare.dumpSave, "");
  Options named = ParseOptions({"--dump-save", "old.dat"});
  EXPECT_TRUE(named.dumpSaveRequested);
  EXPECT_EQ(named.dumpSave, "old.dat");
  EXPECT_FALSE(ParseOptions({}).dumpSaveRequested);
}

// The help comes from the same declaration as the parser: every option it names parses.
TEST(OptionsTest, help_lists_every_option_the_parser_takes) {
  const std::string help = UsageText();
  for (const char* name :
       {"--headless", "--frames N", "--seed N", "--data-dir DIR", "--lang CODE", "--script FILE", "--autoplay",
        "--minutes M", "--window WxH", "--screen WxH", "--quality low|medium|high", "--fullscreen", "--screenshot FILE",
        "--frame-times", "--scene NAME", "--host desktop|none", "--dump-save [FILE]", "--help"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
}

TEST(OptionsTest, unknown_options_and_bad_values_are_errors) {
  // Some entries are well formed but out of range or in bad company: 18446744073709551616 is 2^64,
  // one more than 64 unsigned bits can hold, "10x10" has the right shape for a window but is
  // refused, and --screen 1024x768 fails for lack of --headless. "nan" and "inf" are listed
  // because common number parsers accept them.
  const std::vector<std::vector<std::string>> bad = {
      {"--no-such-option"},
      {"--frames"},
      {"--frames", "-3"},
      {"--frames", "10x"},
      {"--window", "big"},
      {"--window", "10x10"},
      {"--lang", "../../etc"},
      {"--seed", "minus"},
      {"--host", "phone"},
      {"--frame-times", "--headless"},
      {"--minutes", "nan"},
      {"--minutes", "inf"},
      {"--minutes", "-0.5"},
      {"--seed", "-1"},
      {"--seed", "18446744073709551616"},
      {"--frames", "1e3"},
      {"stray-argument"},
      {"--screen", "1024x768"},
      {"--headless", "--screen", "wide"},
      {"--quality", "ultra"},
  };
  for (auto& args : bad) EXPECT_THROW(ParseOptions(args), OptionsError) << args[0];
}

}  // namespace
