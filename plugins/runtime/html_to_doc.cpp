// The converter: a single pass over the look-ahead window with a handful of counters.
#include "plugins/runtime/html_to_doc.h"

#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "platform/ascii.h"
#include "plugins/runtime/entity_table.h"
#include "plugins/runtime/look_ahead.h"

namespace plugin {
namespace {

enum class Tag {
  kCopyComment,
  kComment,
  kScript,
  kStyle,
  kBreak,
  kParagraph,
  kRule,
  kListItem,
  kTerm,
  kDefinition,
  kListOpen,
  kListClose,
  kRow,
  kSupOpen,
  kSupClose,
  kCell,
  kTable,
  kQuoteOpen,
  kQuoteClose,
  kHeadingOpen,
  kHeadingClose,
  kBoldOpen,
  kBoldClose,
};

struct TagPrefix {
  std::string_view prefix;
  Tag tag;
};

// Tested in this order; the first prefix that matches decides. The two comment openers must
// match exactly, the others with ASCII letters folded. Prefixes are matched without regard to
// what follows them ("<P" also takes "<PRE", "<LI" also "<LINK").
constexpr std::array<TagPrefix, 36> kTags{{
    {"<!--TD", Tag::kCopyComment},
    {"<!--", Tag::kComment},
    {"<SCRIPT", Tag::kScript},
    {"<STYLE", Tag::kStyle},
    {"<BR", Tag::kBreak},
    {"<P", Tag::kParagraph},
    {"<HR", Tag::kRule},
    {"<LI", Tag::kListItem},
    {"<DT", Tag::kTerm},
    {"<DD", Tag::kDefinition},
    {"<OL", Tag::kListOpen},
    {"<UL", Tag::kListOpen},
    {"<DL", Tag::kListOpen},
    {"</OL", Tag::kListClose},
    {"</UL", Tag::kListClose},
    {"</DL", Tag::kListClose},
    {"<TR", Tag::kRow},
    {"<SUP", Tag::kSupOpen},
    {"</SUP", Tag::kSupClose},
    {"<TD", Tag::kCell},
    {"<TABLE", Tag::kTable},
    {"</TABLE", Tag::kTable},
    {"<BLOCKQUOTE", Tag::kQuoteOpen},
    {"</BLOCKQUOTE", Tag::kQuoteClose},
    {"<H1", Tag::kHeadingOpen},
    {"<H2", Tag::kHeadingOpen},
    {"<H3", Tag::kHeadingOpen},
    {"<H4", Tag::kHeadingOpen},
    {"<H5", Tag::kHeadingOpen},
    {"</H1", Tag::kHeadingClose},
    {"</H2", Tag::kHeadingClose},
    {"</H3", Tag::kHeadingClose},
    {"</H4", Tag::kHeadingClose},
    {"</H5", Tag::kHeadingClose},
    {"<B>", Tag::kBoldOpen},
    {"</B>", Tag::kBoldClose},
}};

// The rows of kTags after the first that can match a tag, found by the byte after "<" (ASCII
// letters folded) and, after "</", by the byte after that. Each list keeps the table's order,
// so the first row that matches still decides.
class TagIndex {
 public:
  static constexpr size_t kMaxRows = 8;

  constexpr TagIndex() {
    for (size_t i = 1; i < kTags.size(); ++i) {
      std::string_view prefix = kTags[i].prefix;
      size_t key = slot(prefix[1], prefix.size() > 2 ? prefix[2] : '\0');
      rows_[key][counts_[key]++] = static_cast<uint8_t>(i);
    }
  }

  // The candidate rows for a tag whose bytes after "<" are c1 and c2 (kEnd for none).
  std::span<const uint8_t> rows(int c1, int c2) const {
    if (c1 < 0) return {};
    size_t key = slot(static_cast<char>(c1), static_cast<char>(c2 < 0 ? 0 : c2));
    return {rows_[key].data(), counts_[key]};
  }

 private:
  static constexpr size_t slot(char c1, char c2) {
    unsigned char first = static_cast<unsigned char>(platform::ascii_lower(c1));
    if (first != '/') return first;
    return 256 + static_cast<unsigned char>(platform::ascii_lower(c2));
  }

  std::array<std::array<uint8_t, kMaxRows>, 512> rows_{};
  std::array<uint8_t, 512> counts_{};
};

constexpr TagIndex kTagIndex;

// The entity names of entity_table(), found by their first byte (exact case). For each row
// its name comes before its upper-case partner, and the rows keep the table's order, so the
// first name that matches is the one the table would find.
class EntityIndex {
 public:
  struct Name {
    std::string_view text;
    unsigned char code;
    const plugin::Entity* row;  // for the bold rule
    bool upper;
  };

  EntityIndex() {
    for (const plugin::Entity& row : entity_table()) {
      add({row.name, row.code, &row, false});
      if (!row.upper_name.empty()) add({row.upper_name, row.upper_code, &row, true});
    }
  }

  const std::vector<Name>& names(int first) const {
    return names_[static_cast<unsigned char>(first)];
  }

 private:
  void add(const Name& name) { names_[static_cast<unsigned char>(name.text[0])].push_back(name); }

  std::array<std::vector<Name>, 256> names_;
};

const EntityIndex& entity_index() {
  static const EntityIndex index;
  return index;
}

constexpr std::string_view kCommentEnd = "-->";
constexpr std::string_view kTagEnd = ">";

bool is_digit(int c) {
  return c >= '0' && c <= '9';
}
bool is_source_blank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class Converter {
 public:
  Converter(LookAhead& window, std::FILE* out, const DocTexts& texts, const ConverterRules& rules)
      : w_(window), out_(out), texts_(texts), rules_(rules), wrap_(texts.wrap) {}
  ~Converter() { flush(); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Hands the gathered output to the file.
  void flush() {
    if (out_used_ != 0) fwrite_unlocked(out_block_.data(), 1, out_used_, out_);
    out_used_ = 0;
  }

  int run(std::string_view end_marker, int n, long count_from) {
    long counted_at = -1;
    while (!w_.at_end()) {
      // A cycle that recognises a tag leaves the window where it is, so the same place is
      // seen twice: an occurrence counts only at the first look.
      if (!end_marker.empty() && w_.dropped() != counted_at && w_.offset(0) >= count_from &&
          w_.starts_with_folded(end_marker)) {
        counted_at = w_.dropped();
        if (--n < 1) {
          leave_after_marker(end_marker.size());
          return 0;
        }
      }
      if (skipping()) {
        skip_cycle();
        continue;
      }
      if (drop_listed_text()) continue;
      for (std::string_view text : rules_.cell_restart_texts)
        if (w_.starts_with_folded(text)) cells_ = 0;
      int c = w_[0];
      bool as_blank = false;
      if (c == '&') {
        Entity result = entity();
        if (result == Entity::kWritten) continue;
        as_blank = result == Entity::kBlank;
      }
      if (c != '<' || as_blank) {
        text(c, as_blank);
        w_.drop();
        continue;
      }
      tag();
    }
    return -1;
  }

 private:
  enum class Entity { kNone, kWritten, kBlank };

  // Output primitives: bytes gather in a block, which goes to the file when it is full and
  // when the conversion ends.
  void put(int c) {
    if (out_used_ == out_block_.size()) flush();
    out_block_[out_used_++] = static_cast<char>(c);
  }
  void write(std::string_view s) {
    if (s.size() > out_block_.size() - out_used_) {
      flush();
      if (s.size() > out_block_.size()) {
        fwrite_unlocked(s.data(), 1, s.size(), out_);
        return;
      }
    }
    std::memcpy(out_block_.data() + out_used_, s.data(), s.size());
    out_used_ += s.size();
  }

  void line_end() {
    if (column_ != 0 || break_run_ < 2) {
      write("\r\n");
      ++blank_run_;
      column_ = 0;
      ++break_run_;
    }
  }
  void indent() {
    if (column_ != 0) return;
    for (int i = list_level_ + cells_; i > 0; --i) write("   ");
  }
  void visible(int c) {
    indent();
    put(c);
    ++column_;
    blank_run_ = 0;
    break_run_ = 0;
  }
  void blank() {
    if (blank_run_ != 0) return;
    put(' ');
    ++blank_run_;
    ++column_;
    break_run_ = 0;
  }
  // A list mark (bullet or list sign) and a blank.
  void mark(int c) {
    indent();
    put(c);
    put(' ');
    column_ += 2;
    blank_run_ = 0;
    break_run_ = 0;
  }
  // A parenthesis of a superscript.
  void parenthesis(int c) {
    put(c);
    ++column_;
    blank_run_ = 0;
    break_run_ = 0;
  }

  bool bold() const { return rules_.keep_bold && bold_ > 0; }

  void leave_after_marker(size_t length) {
    constexpr int kClassicWindow = 32;  // the look-ahead the classic position is counted from
    int l = static_cast<int>(length);
    long position = rules_.end_position == EndPosition::kAfterMarker
                        ? w_.offset(l)
                        : w_.offset(kClassicWindow) - (kClassicWindow + 1 - l);
    w_.page().seek(position);
  }

  // Skipping: a section inside a comment, then the skip marker itself.
  bool skipping() const { return !skip_.empty(); }

  void skip_cycle() {
    if (!section_end_.empty()) {
      if (w_.starts_with_folded(section_end_)) {
        w_.drop(static_cast<int>(section_end_.size()));
        section_end_ = {};
        return;
      }
    } else if (w_.starts_with_folded(skip_)) {
      w_.drop(static_cast<int>(skip_.size()));
      skip_ = {};
      if (!rules_.dropped_after_skip.empty() && w_.starts_with(rules_.dropped_after_skip))
        w_.drop(static_cast<int>(rules_.dropped_after_skip.size()));
      return;
    } else {
      if (skip_ == kCommentEnd) {
        for (const SkipRule& section : rules_.comment_sections) {
          if (w_.starts_with_folded(section.text)) {
            w_.drop(section.consume);
            section_end_ = section.skip_to;
            return;
          }
        }
      }
      for (const SkipRule& redirect : rules_.skip_redirects) {
        if (w_.starts_with_folded(redirect.text)) {
          w_.drop(redirect.consume);
          skip_ = redirect.skip_to;
          return;
        }
      }
    }
    if (rules_.direct_bold && direct_bold_tag()) return;
    w_.drop();
  }

  // "<B>" and "</B>" taken whole; true if one was there.
  bool direct_bold_tag() {
    if (w_.starts_with_folded("<B>")) {
      ++bold_;
      w_.drop(3);
      return true;
    }
    if (w_.starts_with_folded("</B>")) {
      if (bold_ > 0) --bold_;
      w_.drop(4);
      return true;
    }
    return false;
  }

  bool drop_listed_text() {
    for (std::string_view text : rules_.dropped_texts) {
      if (w_.starts_with_folded(text)) {
        w_.drop(static_cast<int>(text.size()));
        return true;
      }
    }
    return false;
  }

  // Entities, with the window at "&".
  Entity entity() {
    if (w_[1] == '#' && is_digit(w_[2]) && is_digit(w_[3]) && is_digit(w_[4]) && w_[5] == ';') {
      int number = (w_[2] - '0') * 100 + (w_[3] - '0') * 10 + (w_[4] - '0');
      w_.drop(6);
      if (number != 0) visible(number & 0xFF);
      return Entity::kWritten;
    }
    if (w_.starts_with_folded("&nbsp;")) {
      w_.drop(5);  // the ';' that remains is read as a blank
      return Entity::kBlank;
    }
    if (w_[1] == LookAhead::kEnd) return Entity::kNone;
    for (const EntityIndex::Name& name : entity_index().names(w_[1])) {
      if (!w_.starts_with(name.text, 1)) continue;
      bool upper = name.upper || (bold() && !name.row->upper_name.empty());
      visible(upper ? name.row->upper_code : name.code);
      w_.drop(1 + static_cast<int>(name.text.size()));
      return Entity::kWritten;
    }
    return Entity::kNone;
  }

  void text(int c, bool as_blank) {
    if (as_blank || is_source_blank(c)) {
      if (wrap_ && column_ > texts_.wrap_width) {
        write(*wrap_);
        blank_run_ += 2;
        column_ = 1;
        break_run_ = 0;
      } else {
        blank();
      }
      return;
    }
    if (bold()) c = static_cast<unsigned char>(platform::ascii_upper(static_cast<char>(c)));
    visible(c);
  }

  static bool applies(When when, bool column_set) {
    return when == When::kAlways || (when == When::kIfColumn && column_set);
  }

  // Tags, with the window at "<".
  void tag() {
    if (w_.starts_with(kTags[0].prefix)) {
      copy_comment();
      return;
    }
    for (const SkipRule& extra : rules_.extra_tags) {
      if (w_.starts_with_folded(extra.text)) {
        w_.drop(extra.consume);
        skip_ = extra.skip_to;
        return;
      }
    }
    const TagPrefix* found = nullptr;
    for (uint8_t i : kTagIndex.rows(w_[1], w_[2])) {
      const TagPrefix& row = kTags[i];
      bool exact = row.tag == Tag::kComment;
      if (!rules_.sup_parentheses && (row.tag == Tag::kSupOpen || row.tag == Tag::kSupClose))
        continue;
      if (exact ? w_.starts_with(row.prefix) : w_.starts_with_folded(row.prefix)) {
        found = &row;
        break;
      }
    }
    skip_ = kTagEnd;  // the rest of the tag, up to and including its ">"
    if (found == nullptr) return;
    int consumed = static_cast<int>(found->prefix.size());
    switch (found->tag) {
      case Tag::kCopyComment:
        break;
      case Tag::kComment:
        start_skip(kCommentEnd, consumed);
        break;
      case Tag::kScript:
        start_skip("/SCRIPT>", consumed);
        break;
      case Tag::kStyle:
        start_skip("/STYLE>", consumed);
        break;
      case Tag::kBreak:
        line_end();
        break;
      case Tag::kParagraph:
        line_end();
        line_end();
        break;
      case Tag::kRule:
        line_end();
        write(texts_.rule);
        ++blank_run_;
        column_ = 0;
        ++break_run_;
        break;
      case Tag::kListItem:
        line_end();
        mark(0x95);
        break;
      case Tag::kTerm:
        line_end();
        line_end();
        mark(0x9B);
        break;
      case Tag::kDefinition:
        line_end();
        line_end();
        mark(0xBB);
        break;
      case Tag::kListOpen:
        ++list_level_;
        line_end();
        line_end();
        break;
      case Tag::kListClose:
        --list_level_;
        line_end();
        line_end();
        break;
      case Tag::kRow:
        cells_ = 0;
        if (rules_.row_line_end) line_end();
        break;
      case Tag::kSupOpen:
        parenthesis('(');
        break;
      case Tag::kSupClose:
        parenthesis(')');
        break;
      case Tag::kCell: {
        bool column_set = column_ != 0;
        if (applies(rules_.cell_count, column_set)) ++cells_;
        if (applies(rules_.cell_line_end, column_set)) line_end();
        break;
      }
      case Tag::kTable:
        line_end();
        line_end();
        break;
      case Tag::kQuoteOpen:
        ++list_level_;
        break;
      case Tag::kQuoteClose:
        --list_level_;
        break;
      case Tag::kHeadingOpen:
        line_end();
        line_end();
        ++blank_run_;
        ++column_;
        break_run_ = 0;
        write(texts_.heading_opener);
        wrap_ = texts_.heading_wrap;
        break;
      case Tag::kHeadingClose:
        write(texts_.heading_closer);
        line_end();
        wrap_.reset();
        if (rules_.direct_bold) bold_ = 0;
        break;
      case Tag::kBoldOpen:
        if (rules_.direct_bold) {
          direct_bold_tag();
          skip_ = {};
        } else if (rules_.keep_bold) {
          ++bold_;
        }
        break;
      case Tag::kBoldClose:
        if (rules_.direct_bold) {
          direct_bold_tag();
          skip_ = {};
        } else if (rules_.keep_bold) {
          --bold_;
        }
        break;
    }
  }

  // A comment, script or style: skipped up to and including its end text, with the opener
  // consumed first where the rules say so.
  void start_skip(std::string_view end, int opener_length) {
    skip_ = end;
    if (rules_.consume_skip_openers) w_.drop(opener_length);
  }

  // "<!--TD": the comment's text is copied unchanged, without its opener and its "-->".
  void copy_comment() {
    w_.drop(static_cast<int>(kTags[0].prefix.size()));
    while (!w_.at_end() && !w_.starts_with(kCommentEnd)) {
      put(w_[0]);
      w_.drop();
    }
    w_.drop(static_cast<int>(kCommentEnd.size()));
  }

  LookAhead& w_;
  std::FILE* out_;
  std::array<char, 8192> out_block_;
  size_t out_used_ = 0;
  const DocTexts& texts_;
  const ConverterRules& rules_;
  std::optional<std::string_view> wrap_;
  int column_ = 0;
  int blank_run_ = 0;
  int break_run_ = 0;
  int list_level_ = 0;
  int cells_ = 0;
  int bold_ = 0;
  std::string_view skip_;
  std::string_view section_end_;
};

}  // namespace

int convert_html_to_doc(PageStream& input, std::FILE* output, std::string_view end_marker, int n,
                        const DocTexts& texts, const ConverterRules& rules, long count_from) {
  if (output == nullptr) return -1;
  LookAhead window(input);
  Converter converter(window, output, texts, rules);
  return converter.run(end_marker, n, count_from);
}

}  // namespace plugin
