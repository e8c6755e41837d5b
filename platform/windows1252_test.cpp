#include "platform/windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, BytesBecomeTheirUtf8Characters) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text", "plain text"},
      {"\xA0", "\xC2\xA0"},        // no-break space
      {"caf\xE9", "caf\xC3\xA9"},  // e with acute
      {"\x80", "\xE2\x82\xAC"},    // euro sign
      {"\x95", "\xE2\x80\xA2"},    // bullet
      {"\x85", "\xE2\x80\xA6"},    // ellipsis
      {"\x9F\xFF", "\xC5\xB8\xC3\xBF"},
      {"\x81\x8D", "\xC2\x81\xC2\x8D"},  // undefined in the code page: kept as C1 controls
  };
  for (const auto& [bytes, utf8] : cases) EXPECT_EQ(platform::windows1252_to_utf8(bytes), utf8);
}

}  // namespace
