/*
 * Checks the way an address takes out of the program: encoding a query value, refusing what is not
 * an absolute address, and handing the rest to an opener. Url::Open is tested with a recorder in
 * place of the system. The system opener is tested on its own, with a small script as the program
 * it starts. The opener and the package identifier are process-wide, so tests that change them put
 * them back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/SystemUrlOpener.h"
#include "engine/platform/Url.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

// Url keeps the pointer it is given, so the destructor must clear it before the recorder goes
// away, also when a test returns early.
struct RecordUrls {
  RecordingUrlOpener recorder;
  RecordUrls() { Url::SetOpener(&recorder); }
  ~RecordUrls() { Url::SetOpener(nullptr); }
};

// Letters, digits and the four marks - . _ ~ pass unchanged; other bytes turn into % and two
// upper-case hex digits. Encoding goes by byte, so 健 becomes the three groups E5 81 A5. The last
// case states its length because a string built from a plain literal would end at the zero byte.
TEST(Url, QueryValuesArePercentEncoded) {
  struct Case {
    std::string value, encoded;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"&=?#+/%", "%26%3D%3F%23%2B%2F%25"},
      {"market://details?id=com.x", "market%3A%2F%2Fdetails%3Fid%3Dcom.x"},
      {"健康", "%E5%81%A5%E5%BA%B7"},
      {std::string("\0\xff", 2), "%00%FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(Url::EncodeQueryValue(c.value), c.encoded) << c.value;
}

TEST(Url, OnlyAbsoluteAddressesReachTheOpener) {
  RecordUrls urls;
  Log::Capture log;
  for (const char* good : {"https://example.com/a?b=c", "market://details?id=com.quorvane.game",
                           "itms-apps://itunes.apple.com/app/id1", "mailto:help@example.com"}) {
    EXPECT_TRUE(Url::Open(good)) << good;
  }
  // These lack a scheme or anything after it, start the scheme with a dash or a digit, or contain
  // a space or line break. There are ten, each logged once, which gives the count below.
  for (const char* bad : {"", "example.com", "--help", "-a:b", "https://a b", "https://a\nb", ":nothing",
                          "https:", "1http://x", "/etc/passwd"}) {
    EXPECT_FALSE(Url::Open(bad)) << bad;
  }
  EXPECT_EQ(urls.recorder.Opened(),
            (std::vector<std::string>{"https://example.com/a?b=c", "market://details?id=com.quorvane.game",
                                      "itms-apps://itunes.apple.com/app/id1", "mailto:help@example.com"}));
  EXPECT_EQ(log.Count("Refused to open"), 10u);
}

// The system opener must hand the address over as one argument, without a shell reading it.
TEST(Url, SystemOpenerPassesTheAddressAsOneArgumentWithoutAShell) {
  test::TempFolder temp;
  auto program = temp / "fake-open";
  // The script writes its argument count and then each argument on a line. It writes to a
  // temporary name and renames it, so the wait below cannot find a half-written file.
  temp.Write("fake-open",
             "#!/bin/sh\n"
             "{ printf '%s\\n' \"$#\"; printf '%s\\n' \"$@\"; } > \"$0.out.tmp\" && mv \"$0.out.tmp\" \"$0.out\"\n");
  ::chmod(program.c_str(), 0755);
  // This goes straight to the system opener, as Url::Open refuses spaces. Read by a shell, the
  // part after the semicolon would run touch and create the file pwned.
  std::string url = "https://x.test/?a=1;touch " + (temp / "pwned").string() + "&b='$(id)' `id`";

  SystemUrlOpener opener(program.string());
  ASSERT_TRUE(opener.Open(url));
  auto out = temp / "fake-open.out";
  // Open can return before the script has finished, so wait up to 500 x 10 ms, or 5 seconds, for
  // its output.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(temp.Read("fake-open.out"), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(temp / "pwned"));
}

TEST(Url, SystemOpenerReportsAMissingProgram) {
  Log::Capture log;
  SystemUrlOpener opener("/nonexistent/quorvane-no-such-opener");
  EXPECT_FALSE(opener.Open("https://example.com"));
  EXPECT_TRUE(log.Contains("Could not open https://example.com"));
}

TEST(Url, PackageIdentifierIsASettingThatMustLookLikeOne) {
  EXPECT_EQ(AppIdentity::Identifier(), AppIdentity::kDefaultIdentifier);
  AppIdentity::SetIdentifier("com.maker.other_game2");
  EXPECT_EQ(AppIdentity::Identifier(), "com.maker.other_game2");
  // An identifier needs at least two parts joined by dots, none of them empty or starting with a
  // digit, and no spaces or address characters. A refused one leaves the earlier setting in place.
  for (const char* bad : {"", "single", "com.", ".com", "com..x", "com.1x", "com.x&y=z", "com.x/../y", "com.x y"})
    EXPECT_THROW(AppIdentity::SetIdentifier(bad), std::invalid_argument) << bad;
  EXPECT_EQ(AppIdentity::Identifier(), "com.maker.other_game2");
  AppIdentity::SetIdentifier(AppIdentity::kDefaultIdentifier);
}

}  // namespace
}  // namespace engine
