// Pages as clippers read them: UTF-8 pages in the Docs' code page, all others unchanged.
#include "plugins/runtime/page_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace plugin {
namespace {

std::string read_all(PageStream& page) {
  std::string bytes;
  for (int c = page.get(); c != EOF; c = page.get()) bytes.push_back(static_cast<char>(c));
  return bytes;
}

// "café — 5 €" in UTF-8 and in Windows-1252.
const std::string kUtf8Text = "caf\xC3\xA9 \xE2\x80\x94 5 \xE2\x82\xAC";
const std::string kCp1252Text = "caf\xE9 \x97 5 \x80";

TEST(PageStream, Utf8PagesAreReadInTheDocsCodePage) {
  const std::string meta = "<html><head><meta charset=\"UTF-8\"></head><p>";
  const std::string equiv =
      "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\"><p>";
  const std::string latin =
      "<meta http-equiv=content-type content='text/html; charset=iso-8859-1'>";
  struct Case {
    const char* what;
    std::string page;
    std::string read;
  } cases[] = {
      {"declared by a meta charset", meta + kUtf8Text, meta + kCp1252Text},
      {"declared by http-equiv", equiv + kUtf8Text, equiv + kCp1252Text},
      {"a byte-order mark, dropped", "\xEF\xBB\xBF<p>" + kUtf8Text, "<p>" + kCp1252Text},
      {"undeclared but valid UTF-8", "<p>" + kUtf8Text, "<p>" + kCp1252Text},
      {"undeclared Windows-1252, unchanged", "<p>" + kCp1252Text, "<p>" + kCp1252Text},
      {"undeclared ASCII, unchanged", "<p>plain\r\n", "<p>plain\r\n"},
      // Declared otherwise: left alone even where the bytes would read as UTF-8.
      {"declared ISO-8859-1, unchanged", latin + kUtf8Text, latin + kUtf8Text},
      // Missing from the code page: transliterated, or "?".
      {"transliterated", meta + "\xC5\x91 \xE2\x86\x92 \xE4\xB8\xAD \xEF\xAC\x81",
       meta + "o -> ? fi"},
      {"bytes that are no UTF-8 in a declared page",
       meta + "a\xFF"
              "b\xC3",
       meta + "a?b?"},
      // A declaration after the first 1024 bytes is not looked for; the bytes still are.
      {"late declaration", std::string(1100, ' ') + "<meta charset=iso-8859-1>" + kUtf8Text,
       std::string(1100, ' ') + "<meta charset=iso-8859-1>" + kCp1252Text},
      // Longer than one read of the converter, a character across the boundary.
      {"long page", std::string(65535, 'x') + kUtf8Text, std::string(65535, 'x') + kCp1252Text},
  };
  kit::TempFolder folder;
  for (const Case& c : cases) {
    std::string path = (folder / "page.htm").string();
    kit::write_file(path, c.page);
    PageStream page(path);
    ASSERT_TRUE(page.is_open()) << c.what;
    EXPECT_EQ(read_all(page), c.read) << c.what;
  }
}

TEST(PageStream, PositionsAreThoseOfTheConvertedPage) {
  kit::TempFolder folder;
  std::string path = (folder / "page.htm").string();
  kit::write_file(path, kUtf8Text + "\r\nend");
  PageStream page(path, PageStream::Mode::kText);
  EXPECT_EQ(read_all(page), kCp1252Text + "\nend");
  EXPECT_EQ(page.position(), static_cast<long>(kCp1252Text.size() + 5));
  ASSERT_TRUE(page.seek(4));
  EXPECT_EQ(page.get(), ' ');
}

}  // namespace
}  // namespace plugin
