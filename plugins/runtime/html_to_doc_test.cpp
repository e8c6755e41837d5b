/*
 * Runs convert_html_to_doc over pages held in memory and checks three things for each case: the
 * text it writes, its return code and the byte position it leaves the page at. The helper convert
 * collects the output in a memory stream, so the cases compare whole strings. The tables cover
 * several areas: the standard texts and rules, the Doc markup texts, end markers and their counts,
 * one clipper rule at a time, and the end position on pages read in text mode. The cases expect -1
 * when the conversion runs to the page's end and 0 when it stops at a marker.
 */
#include "plugins/runtime/html_to_doc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace plugin {
namespace {

// One conversion's outcome: the bytes written, the converter's return code and the page position
// after it.
struct Converted {
  std::string text;
  int result;
  long position;  // where the input was left
};

// The defaults are a standard conversion: no end marker, its first occurrence, plain texts,
// standard rules and binary reading. A test sets only the fields it varies, by designated
// initializers.
struct Options {
  std::string_view end_marker{};
  int n = 1;
  const DocTexts* texts = &kPlainTexts;
  const ConverterRules* rules = &kStandardRules;
  PageStream::Mode mode = PageStream::Mode::kBinary;
};

// The output goes to an open_memstream stream, which allocates and grows its own buffer.
Converted convert(std::string_view html, const Options& options = {}) {
  PageStream input = PageStream::from_bytes(html, options.mode);
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  int result = convert_html_to_doc(input, out, options.end_marker, options.n, *options.texts,
                                   *options.rules);
  // The stream publishes buffer and size only on flush or close, so it must be closed before they
  // are read.
  std::fclose(out);
  // The buffer is freed by free when the function returns, after the string in the return value
  // has already copied it.
  std::unique_ptr<char, decltype(&std::free)> owned(buffer, &std::free);
  // position() is read after the conversion, so it shows where the converter left the page.
  return {std::string(buffer, size), result, input.position()};
}

struct Case {
  const char* what;
  std::string html;
  std::string expected;
};

// The heading opener of the Doc markup texts; the heading's text follows it, and the expected
// strings close it with "\">" and a line end.
const std::string kOpener = "<HEADER STYLE=UNDERLINED ALIGN=CENTER FONT=1 TEXT=\"";
// Inserted in place of the blank where a long heading wraps.
const std::string kCont(kHeaderContinuation);
const std::string kRule(kPlainRule);

// Each row of the tag table, the entities and the layout rules, with the plain texts.
const Case kPlainCases[] = {
    {"empty input", "", ""},
    {"plain text", "Hello world", "Hello world"},
    {"blanks tabs and line ends collapse", "a  \t\r\n  b", "a b"},
    {"a leading blank of the stretch is kept", " a", " a"},
    {"no blank after a line end", "a<BR>  b", "a\r\nb"},
    {"break", "a<br>b<BR/>c", "a\r\nb\r\nc"},
    {"three paragraphs give two line ends", "a<P><P><P>b", "a\r\n\r\nb"},
    {"<P also takes PRE and PARAM", "a<pre>b", "a\r\n\r\nb"},
    {"rule", "a<HR>b", "a\r\n" + kRule + "b"},
    {"unordered list", "<UL><LI>one<LI>two</UL>after",
     "\r\n\r\n   \x95 one\r\n   \x95 two\r\n\r\nafter"},
    {"ordered list, lower case", "<ol><li>a</ol>", "\r\n\r\n   \x95 a\r\n\r\n"},
    {"nested lists indent per level", "<UL><UL><LI>x</UL></UL>", "\r\n\r\n      \x95 x\r\n\r\n"},
    {"definition list", "<DL><DT>term<DD>def</DL>",
     "\r\n\r\n   \x9B term\r\n\r\n   \xBB def\r\n\r\n"},
    {"table cells indent by their number", "<TABLE><TR><TD>a<TD>b<TR><TD>c</TABLE>d",
     "\r\n\r\n   a\r\n      b\r\n\r\n   c\r\n\r\n   d"},
    {"superscript", "x<SUP>2</SUP>", "x(2)"},
    {"blockquote indents", "<BLOCKQUOTE>q<BR>r</BLOCKQUOTE><BR>s", "   q\r\n   r\r\ns"},
    {"heading, plain", "a<H3>Head</H3>b", "a\r\n\r\nHead\r\n\r\nb"},
    {"H5 is a heading", "<h5>x</h5>", "\r\n\r\nx\r\n\r\n"},
    {"H6 is no heading", "a<H6>b</H6>c", "abc"},
    {"list level and cell count indent together", "<UL><TD>x", "\r\n\r\n      x"},
    {"bold letters in capitals", "<B>bold</B> normal", "BOLD normal"},
    {"bold level may go below zero", "</B><B>x</B>", "x"},
    {"unknown tags are dropped", "a<FONT size=2>b</FONT>c", "abc"},
    {"a lone < swallows text up to the next >", "a < b > c", "a c"},
    {"unterminated tag skips to the end", "a<FONT b c", "a"},
    {"<!--TD comment copied unchanged", "<!--TD raw <b>text</b>   -->after",
     " raw <b>text</b>   after"},
    {"<!--TD must match exactly", "a<!--td x-->b", "ab"},
    {"comment skipped", "a<!-- hidden <P> -->b", "ab"},
    {"script skipped", "a<SCRIPT>var s = '<b>x</b>';</script>b", "ab"},
    {"style skipped", "a<style>p { color: red }</STYLE>b", "ab"},
    {"unterminated comment skips to the end", "a<!-- b", "a"},
    {"numeric entity", "&#065;", "A"},
    {"numeric entity keeps the low eight bits", "&#321;", "A"},
    {"numeric entity with zero writes nothing", "x&#000;y", "xy"},
    {"numeric entity needs three digits", "&#65;&#0065;", "&#65;&#0065;"},
    {"numeric entity is never upper-cased", "<B>a&#097;</B>", "Aa"},
    {"named entities", "&amp;&lt;&gt;&quot;&copy;&frac12;", "&<>\"\xA9\xBD"},
    {"entity names are case-sensitive", "&AMP;", "&AMP;"},
    {"only div; is the division sign", "&divide;&div;", "&divide;\xF7"},
    {"accented letters and their partners", "&eacute;&Eacute;&Uuml;", "\xE9\xC9\xDC"},
    {"bold gives the upper-case partner", "<B>caf&eacute; &amp;</B>", "CAF\xC9 &"},
    {"unknown entity is text", "&bogus; &", "&bogus; &"},
    {"nbsp in any case collapses like a blank", "a&nbsp; b&NBSP;&nbsp;c", "a b c"},
};

// Besides the text, each plain case must return -1 and consume the whole input, so the position
// equals the input's size.
TEST(HtmlToDoc, PlainConversions) {
  for (const Case& c : kPlainCases) {
    Converted got = convert(c.html);
    EXPECT_EQ(got.text, c.expected) << c.what;
    EXPECT_EQ(got.result, -1) << c.what;
    EXPECT_EQ(got.position, static_cast<long>(c.html.size())) << c.what;
  }
}

// The Doc markup set: rules and headings as Lectiva markup, long headings wrapped.
const Case kMarkupCases[] = {
    {"rule", "a<HR>b", "a\r\n<HRULE>b"},
    {"heading", "<H1>Title</H1>text", "\r\n\r\n" + kOpener + "Title\">\r\ntext"},
    {"long heading wraps after column 20", "<h2>The quick brown fox jumps over the lazy dog</h2>",
     "\r\n\r\n" + kOpener + "The quick brown fox jumps" + kCont + "over the lazy dog\">\r\n"},
    {"an open heading stays open", "<H1>a b", "\r\n\r\n" + kOpener + "a b"},
};

// Only the text is checked; the heading cases show where the opener and the wrap fall.
TEST(HtmlToDoc, DocMarkupConversions) {
  for (const Case& c : kMarkupCases) {
    Converted got = convert(c.html, {.texts = &kDocMarkupTexts});
    EXPECT_EQ(got.text, c.expected) << c.what;
  }
}

// The wrap also applies to plain text from the page's start. "A very long page title" is 22
// characters, so the blank after it is the first blank past column 20 and becomes the
// continuation. In the markup case above, "The quick brown fox" is 19 characters, so it is the
// blank after "jumps" that wraps.
TEST(HtmlToDoc, TitleWithWrapTextFromTheStart) {
  DocTexts title{"", "", "", "", 20, kHeaderContinuation};
  Converted got = convert("A very long page title that wraps", {.texts = &title});
  EXPECT_EQ(got.text, "A very long page title" + kCont + "that wraps");
}

// The result and position are checked too, since an end marker decides where the page is left.
struct EndCase {
  const char* what;
  std::string html;
  std::string end_marker;
  int n;
  std::string expected;
  int result;
  long position;
};

// The positions lie just after the marker that stops the conversion. For example, in
// "x<b>y<b>z<b>w" the third "<b>" ends at byte 12. With too few occurrences, the page is left at
// its end and the result is -1.
const EndCase kEndCases[] = {
    {"stops at the marker, any case", "one END two", "end", 1, "one ", 0, 7},
    {"n of 0 means the first", "a|b|c", "|", 0, "a", 0, 2},
    {"third occurrence", "a|b|c|d", "|", 3, "a|b|c", 0, 6},
    {"a marker that is a tag counts once per place", "x<b>y<b>z<b>w", "<b>", 3, "xYZ", 0, 12},
    {"a marker in a comment ends the conversion", "a<!-- STOP -->b", "stop", 1, "a", 0, 10},
    {"a marker in a tag ends the conversion", "a<FONT STOP>b", "stop", 1, "a", 0, 11},
    {"a marker in a <!--TD comment does not", "<!--TD STOP -->STOP!", "STOP", 1, " STOP ", 0, 19},
    {"too few occurrences run to the end", "a|b", "|", 2, "a|b", -1, 3},
    {"no marker: to the end", "abc", "", 1, "abc", -1, 3},
};

TEST(HtmlToDoc, EndMarker) {
  for (const EndCase& c : kEndCases) {
    Converted got = convert(c.html, {.end_marker = c.end_marker, .n = c.n});
    EXPECT_EQ(got.text, c.expected) << c.what;
    EXPECT_EQ(got.result, c.result) << c.what;
    EXPECT_EQ(got.position, c.position) << c.what;
  }
}

// The rules other clippers add or drop, one option at a time, with texts of no site (each
// plug-in's own variant is tested with its texts in tests/converter_variants_test.cpp).
constexpr SkipRule kSections[] = {{"= SECTION =", 11, "/SECTION"}};
// In each skip rule the number equals the opener's length: "<A NAME=" has 8 characters and
// "class=\"fine" has 11.
constexpr SkipRule kAnchors[] = {{"<A NAME=", 8, "/A>"}};
constexpr SkipRule kSmallPrint[] = {{"class=\"fine", 11, "/small>"}};
constexpr std::string_view kNote[] = {"NOTE"};
constexpr std::string_view kNow[] = {"now"};

// Each case is converted twice, with the standard rules and with `rules`, so each row shows what
// the one option changes.
struct RuleCase {
  const char* what;
  ConverterRules rules;
  std::string html;
  std::string standard;  // with the standard rules
  std::string varied;    // with the rule
};

// Texts match regardless of letter case, as the cases show: "now" restarts the cell count at "Now
// b", and "NOTE" drops the start of "Notebook".
const RuleCase kRuleCases[] = {
    {"openers consumed", {.consume_skip_openers = true}, "<!-->x-->y", "x-->y", "y"},
    {"sections inside comments",
     {.comment_sections = kSections},
     "a<!-- = section = --> hidden /SECTION -->b",
     "a hidden /SECTION -->b",
     "ab"},
    {"extra tags", {.extra_tags = kAnchors}, "x<a name=\"top\">Top</a>y", "xTopy", "xy"},
    {"skip redirected",
     {.skip_redirects = kSmallPrint},
     "a<small class=\"fine\">fine</small>b",
     "afineb",
     "ab"},
    {"dropped texts", {.dropped_texts = kNote}, "Notebook", "Notebook", "book"},
    {"cell count restarted",
     {.cell_restart_texts = kNow},
     "<TD><TD>a<BR>Now b",
     "\r\n\r\n      a\r\n      Now b",
     "\r\n\r\n      a\r\nNow b"},
    {"text dropped after a skip",
     {.dropped_after_skip = "Next"},
     "<a>Next</a> Next",
     "Next Next",
     " Next"},
    {"no bold level", {.keep_bold = false}, "<B>abc &eacute;</B>", "ABC \xC9", "abc \xE9"},
    {"direct bold never below zero", {.direct_bold = true}, "<B>a</B></B><B>b", "Ab", "AB"},
    {"direct bold counted while skipping", {.direct_bold = true}, "<!-- <B> -->x", "x", "X"},
    {"heading closer resets direct bold",
     {.direct_bold = true},
     "<B><H1>t</H1>x",
     "\r\n\r\nT\r\n\r\nX",
     "\r\n\r\nT\r\n\r\nx"},
    {"no superscript rules", {.sup_parentheses = false}, "x<SUP>2</SUP>", "x(2)", "x2"},
    {"rows without line end", {.row_line_end = false}, "a<TR>b", "a\r\nb", "ab"},
    {"cells only after text",
     {.cell_count = When::kIfColumn, .cell_line_end = When::kIfColumn},
     "<TD>a<TD>b",
     "\r\n   a\r\n      b",
     "a\r\n   b"},
    {"cells counted, line ends after text",
     {.cell_line_end = When::kIfColumn},
     "<TD>a<TD>b",
     "\r\n   a\r\n      b",
     "   a\r\n      b"},
    {"cells never counted",
     {.cell_count = When::kNever},
     "<TD>a<TD>b",
     "\r\n   a\r\n      b",
     "\r\na\r\nb"},
};

// Both conversions use the default texts, so only the rules differ between the two expectations.
TEST(HtmlToDoc, ClipperRules) {
  for (const RuleCase& c : kRuleCases) {
    EXPECT_EQ(convert(c.html).text, c.standard) << c.what;
    EXPECT_EQ(convert(c.html, {.rules = &c.rules}).text, c.varied) << c.what;
  }
}

// In text mode CR LF reads as one position but counts as two bytes, so "Heading:</b>" covers bytes
// 5 to 16 of the page.
TEST(HtmlToDoc, EndPositionForPagesReadAsText) {
  ConverterRules rules{.end_position = EndPosition::kLookAheadLess33};
  // Filler after the marker, so the page goes on past it.
  std::string tail(40, 'x');
  // One line end in the look-ahead: just after the marker (byte 17).
  Converted one =
      convert("one\r\nHeading:</b> Text\r\n" + tail,
              {.end_marker = "Heading:</b>", .rules = &rules, .mode = PageStream::Mode::kText});
  // The CR LF before the marker collapses to a single blank, as the other runs of blanks do.
  EXPECT_EQ(one.text, "one ");
  EXPECT_EQ(one.position, 17);
  // None: on the marker's last character.
  Converted none =
      convert("one\r\nHeading:</b> Text" + tail,
              {.end_marker = "Heading:</b>", .rules = &rules, .mode = PageStream::Mode::kText});
  // With no line end after the marker, this rule leaves the page on the marker's last byte, 16,
  // instead of 17.
  EXPECT_EQ(none.position, 16);
  // The standard rules leave a text page just after the marker either way.
  Converted standard = convert("one\r\nHeading:</b> Text" + tail,
                               {.end_marker = "Heading:</b>", .mode = PageStream::Mode::kText});
  EXPECT_EQ(standard.position, 17);
}

}  // namespace
}  // namespace plugin
