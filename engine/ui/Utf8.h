#pragma once
#include <string>
#include <string_view>

namespace engine::utf8 {

// Valid UTF-8 of `in`: bad or overlong sequences and surrogates are dropped.
std::string Sanitize(std::string_view in);
// Number of code points of valid UTF-8.
size_t Length(std::string_view s);
// The first `count` code points of valid UTF-8.
std::string_view Prefix(std::string_view s, size_t count);
// `s` without its last code point (valid UTF-8).
std::string_view DropLast(std::string_view s);

}  // namespace engine::utf8
