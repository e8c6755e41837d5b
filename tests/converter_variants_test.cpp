// Each plug-in's variant of the HTML converter, with the texts of the site it clips.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/file_handle.h"
#include "plugins/clipnews/converter_rules.h"
#include "plugins/clippage/converter_rules.h"
#include "plugins/clipsky/converter_rules.h"
#include "plugins/clipsoft/converter_rules.h"
#include "plugins/clipstock/converter_rules.h"
#include "plugins/dedozozu/converter_rules.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace {

using plugin::ConverterRules;
using plugin::PageStream;

// What one conversion leaves behind: the output file's bytes, and how far the converter read into
// the page stream.
struct Converted {
  std::string text;
  long position;  // where the page was left
};

// Converts `html` with the plain texts up to the first `end_marker` (none: to the end).
Converted convert(std::string_view html, const ConverterRules& rules,
                  std::string_view end_marker = "",
                  PageStream::Mode mode = PageStream::Mode::kBinary) {
  kit::TempFolder folder;
  PageStream page = PageStream::from_bytes(html, mode);
  {
    // The handle lives only inside this block, so the file is done with before the return reads it
    // back.
    platform::FileHandle out(std::fopen((folder / "out").c_str(), "wb"));
    EXPECT_TRUE(out);
    // Conversion stops at the first `end_marker` when one is given, and otherwise runs to the end
    // of the page.
    plugin::convert_html_to_doc(page, out.get(), end_marker, 1, plugin::kPlainTexts, rules);
  }
  // The position is taken after conversion, so it shows where the converter stopped reading, not
  // where the page ends.
  return {kit::read_file(folder / "out"), page.position()};
}

// `plugin` only labels failure messages: the clipbid and cliphome rows borrow the clipstock and
// clipsoft rules.
struct Case {
  const char* plugin;
  const ConverterRules& rules;
  std::string html;
  std::string expected;
};

// Every row is converted in binary mode with no end marker, and its whole output must equal
// `expected` exactly.
const Case kCases[] = {
    {"clippage", clippage::kConverterRules, "x<B>bold</B><SUP>2</SUP>", "xBOLD(2)"},
    {"cliphome", clipsoft::kHomeConverterRules, "x<B>bold</B><SUP>2</SUP>", "xBOLD(2)"},
    {"clipnews", clipnews::kConverterRules, "a<!-- = wrapper = --> hidden /WRAPPER -->b", "ab"},
    {"clipnews", clipnews::kConverterRules, "a<!-- = Video = x /VIDEO more -->b", "ab"},
    {"clipnews", clipnews::kConverterRules, "x<a href=\"#top\">Top</a>y", "xy"},
    {"clipnews", clipnews::kConverterRules, "x<A HREF=\"javascript:go()\">Go</A>y", "xy"},
    {"clipnews", clipnews::kConverterRules, "<span class=\"FSnBSmDk\">Date</span>Text", "Text"},
    {"clipnews", clipnews::kConverterRules, "<span class=\"NvSmPDk\">Nav</span>Text", "Text"},
    {"clipnews", clipnews::kConverterRules, "<!-- <B> -->x</B></B><B>y", "XY"},
    {"clipstock", clipstock::kConverterRules, "a<font size=\"-2\">small</font>b", "ab"},
    {"clipstock", clipstock::kConverterRules, "Information", "rmation"},
    {"clipstock", clipstock::kConverterRules, "x<SUP>2</SUP>", "x2"},
    {"clipstock", clipstock::kConverterRules, "<TD>a<TD>b", "a\r\n   b"},
    {"clipbid", clipstock::kConverterRules, "Info<font size=\"-2\">small</font>", ""},
    {"clipsky", clipsky::kConverterRules, "<TD><TD>a<BR>Currently b", "      a\r\nCurrently b"},
    {"clipsky", clipsky::kConverterRules, "<TD>x<BR>7-Day Forecast<TD>y",
     "   x\r\n7-Day Forecast\r\n   y"},
    {"clipsky", clipsky::kConverterRules, "a<TR>b", "ab"},
    {"clipsoft", clipsoft::kConverterRules, "<a>More</a> More", " More"},
    {"clipsoft", clipsoft::kConverterRules, "<B>abc &eacute;</B>", "abc \xE9"},
    {"clipsoft", clipsoft::kConverterRules, "<TD>a<TD>b", "\r\na\r\nb"},
    {"dedozozu", dedozozu::kConverterRules, "<B>abc &eacute; &Eacute;</B>", "abc \xE9 \xC9"},
};

TEST(ConverterVariants, ConvertWithTheirSitesRules) {
  for (const Case& c : kCases) {
    // The HTML is printed with a failure, so a broken row can be found among rows of the same
    // plug-in.
    EXPECT_EQ(convert(c.html, c.rules).text, c.expected) << c.plugin << ": " << c.html;
  }
}

// The restaurant pages are read as text and the cuisine follows the end marker on its line:
// the page is left just after the marker, whatever the line ends around it.
TEST(ConverterVariants, RestaurantListingLeavesThePageForItsCuisine) {
  // Forty more bytes follow the marker, so stopping at the end of the page would not pass for
  // stopping at the marker.
  const std::string tail(40, 'x');
  // CRLF, a bare LF, no line end at all, and several blank lines.
  for (const std::string& after :
       {" Thai\r\n" + tail, " Thai\n" + tail, " Thai" + tail, " Thai\r\n\r\n\r\n" + tail}) {
    Converted one = convert("one\r\nCuisine:</b>" + after, dedozozu::kConverterRules,
                            "Cuisine:</b>", PageStream::Mode::kText);
    EXPECT_EQ(one.text, "one ");
    // "one\r\n" is 5 bytes and "Cuisine:</b>" is 12, so 17 is the byte just after the marker,
    // whichever line end follows.
    EXPECT_EQ(one.position, 17);
  }
}

}  // namespace
