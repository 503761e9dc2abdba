#include <gtest/gtest.h>

#include <optional>

#include "engine/render/Screen.h"

namespace engine {
namespace {

// The phone's host sends the hidden edges as text; only four sane pixel counts are taken.
TEST(ScreenSafeInsets, are_read_from_four_pixel_counts_and_anything_else_is_refused) {
  using Insets = Screen::Insets;
  const struct {
    const char* text;
    std::optional<Insets> read;
  } cases[] = {
      {"96,0,0,40", Insets{96, 0, 0, 40}},
      {"0,0,0,0", Insets{}},
      {"88.5,0,12.25,0", Insets{88.5f, 0, 12.25f, 0}},
      {"", std::nullopt},
      {"96,0,0", std::nullopt},       // a value missing
      {"96,0,0,40,1", std::nullopt},  // one too many
      {"96, 0,0,40", std::nullopt},   // not the host's form
      {"-5,0,0,0", std::nullopt},     // negative
      {"nan,0,0,0", std::nullopt},    // not a number
      {"inf,0,0,0", std::nullopt},    // not finite
      {"1300,0,0,0", std::nullopt},   // more than half the width
      {"0,300,0,300", std::nullopt},  // more than half the height together
      {"96,0,0,40px", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<Insets> read = Screen::ParseSafeInsets(c.text, 2400, 1080);
    EXPECT_EQ(read.has_value(), c.read.has_value()) << '"' << c.text << '"';
    if (read && c.read) EXPECT_TRUE(*read == *c.read) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace engine
