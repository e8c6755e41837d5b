// The HTML to Doc text converter of the web clippers: one pass over a stretch of a page
// through the look-ahead window, turning tags into line breaks, indentation, bullets and,
// when the caller asks for it, the Doc markup of the Lectiva reader (headers, rules).
//
// Every clipper uses this one converter. The texts it writes for rules and headings come in
// a DocTexts; the few site-specific rules some clippers add or drop come in a
// ConverterRules, whose defaults are the standard conversion.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

#include "plugins/runtime/page_stream.h"

namespace plugin {

// The texts written for rules and headings, and the wrapping of long lines.
struct DocTexts {
  std::string_view rule;                 // written for <HR
  std::string_view heading_opener;       // written where a heading begins
  std::string_view heading_closer;       // written where a heading ends
  std::string_view heading_wrap;         // becomes the wrap text while a heading is open
  int wrap_width = 0;                    // a blank past this column is replaced by the wrap text
  std::optional<std::string_view> wrap;  // the wrap text in force from the start
};

// The continuation of a centred, underlined header line: closes one header and opens the next.
inline constexpr std::string_view kHeaderContinuation =
    "\">\r\n<HEADER STYLE=UNDERLINED ALIGN=CENTER FONT=1 TEXT=\"";

// A rule in plain Doc text: five blanks and twenty bytes 0x97 on a line of their own.
inline constexpr std::string_view kPlainRule =
    "     \x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\r\n";

// Doc markup for the Lectiva reader: rules as <HRULE>, headings as centred header lines of
// about 20 characters.
inline constexpr DocTexts kDocMarkupTexts{
    "<HRULE>", "<HEADER STYLE=UNDERLINED ALIGN=CENTER FONT=1 TEXT=\"",
    "\">",     kHeaderContinuation,
    20,        std::nullopt};

// Plain text for any Doc reader.
inline constexpr DocTexts kPlainTexts{kPlainRule, "", "\r\n", "", 10000, std::nullopt};

// When a rule of the converter applies.
enum class When { kAlways, kIfColumn, kNever };

// A text that, where it is recognised, is consumed (`consume` positions) and starts a skip up
// to and including `skip_to`. Both are compared with ASCII letters folded.
struct SkipRule {
  std::string_view text;
  int consume;
  std::string_view skip_to;
};

// Where the page is left when the end marker ends the conversion.
enum class EndPosition {
  kAfterMarker,
  // The byte position after a 32-position look-ahead, moved back by 33 minus the marker's
  // length (read in text mode, this is one byte earlier than kAfterMarker when the
  // look-ahead holds no line end).
  kLookAheadLess33,
};

// The site-specific differences some clippers make; the defaults are the standard rules.
struct ConverterRules {
  // "<!--", "<SCRIPT" and "<STYLE" are consumed when recognised, so their skip begins after them.
  bool consume_skip_openers = false;
  // While a comment is skipped: texts that start a section skipped whole, after which the
  // comment skip goes on.
  std::span<const SkipRule> comment_sections{};
  // Tags tested right after "<!--TD": consumed, and a skip begins.
  std::span<const SkipRule> extra_tags{};
  // While a skip is set: texts that are consumed and change where the skip ends.
  std::span<const SkipRule> skip_redirects{};
  // Outside skips, before the tag test: texts dropped from the output.
  std::span<const std::string_view> dropped_texts{};
  // Outside skips, before the tag test: texts that start the cell count of the row afresh;
  // the text itself is converted as usual.
  std::span<const std::string_view> cell_restart_texts{};
  // Right after a skip has ended, this text (exact case) is dropped.
  std::string_view dropped_after_skip{};
  // Bold tags keep a level; while it is above zero letters come out as capitals and entities
  // with an upper-case partner give the partner.
  bool keep_bold = true;
  // "<B>" and "</B>" are consumed directly instead of skipped to their ">", are still counted
  // while a skip is set, never take the level below 0; every heading closer resets it.
  bool direct_bold = false;
  // "<SUP" and "</SUP" write parentheses; otherwise they are unknown tags.
  bool sup_parentheses = true;
  // "<TR" writes a line end (it always starts the row's cell count afresh).
  bool row_line_end = true;
  // "<TD" counts a cell, and writes a line end.
  When cell_count = When::kAlways;
  When cell_line_end = When::kAlways;
  EndPosition end_position = EndPosition::kAfterMarker;
};

inline constexpr ConverterRules kStandardRules{};

// Converts `input` from its current position into `output` (written as bytes; line ends are
// CR LF) until the n-th occurrence of `end_marker` (ASCII letters folded; 1 or less means
// the first; empty means to the end of the input). Returns 0 when the marker ended the
// conversion, with `input` just after the marker, and -1 when the input ended first. Each
// occurrence of the marker counts once, where it begins; occurrences that begin before the
// byte position `count_from` of the input are not counted (a stretch that starts with its
// start marker counts the end marker only after it).
int convert_html_to_doc(PageStream& input, std::FILE* output, std::string_view end_marker, int n,
                        const DocTexts& texts, const ConverterRules& rules = kStandardRules,
                        long count_from = 0);

}  // namespace plugin
