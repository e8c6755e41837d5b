// The folio source reader, line by line.
#include "tools/tabpress/folio_source.h"

#include <algorithm>

namespace tabpress {
namespace {

// Only space and tab count as blanks; CR is stripped from line ends separately.
bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view skip_blanks(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && is_blank(text[start])) ++start;
  return text.substr(start);
}

// Case folding is ASCII only: bytes outside a to z are compared unchanged.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
           return upper(x) == upper(y);
         });
}

// The first word of `text` (up to a blank or tab) and what follows its separators.
std::pair<std::string_view, std::string_view> split_word(std::string_view text) {
  // For example, "TEXT @tabletext" gives "TEXT" and "@tabletext".
  size_t end = 0;
  while (end < text.size() && !is_blank(text[end])) ++end;
  return {text.substr(0, end), skip_blanks(text.substr(end))};
}

}  // namespace

// After a closing quote the loop skips blanks and starts a new cell, so text joined directly to a
// quote, as in "a"b, becomes a cell of its own. A doubled quote inside quotes adds one quote and
// skips the second.
TextLine split_cells(std::string_view line) {
  TextLine cells;
  size_t at = 0;
  while (true) {
    while (at < line.size() && is_blank(line[at])) ++at;
    if (at == line.size()) return cells;
    std::string cell;
    if (line[at] == '"') {
      for (++at; at < line.size(); ++at) {
        if (line[at] != '"') {
          cell += line[at];
        } else if (at + 1 < line.size() && line[at + 1] == '"') {
          cell += '"';
          ++at;
        } else {
          ++at;
          break;
        }
      }
    } else {
      while (at < line.size() && !is_blank(line[at])) cell += line[at++];
    }
    cells.push_back(std::move(cell));
  }
}

std::vector<FolioObject> read_folio_source(std::string_view source) {
  std::vector<FolioObject> objects;
  while (!source.empty()) {
    size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    // A last line without LF gives npos: substr keeps the whole rest, and source is emptied so the
    // loop ends.
    source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);

    std::string_view content = skip_blanks(line);
    if (content.empty()) continue;
    // The raw line is checked, so only a '#' in the first column marks a comment.
    if (line.front() == '#') continue;  // a comment, such as "# Routines:"
    if (content.front() == '"') {       // a text line, indented or not
      // Quoted lines that come before any object are dropped.
      if (!objects.empty()) objects.back().text.push_back(split_cells(content));
      continue;
    }
    if (!is_blank(line.front())) {  // a new object: its kind and optional name
      auto [kind, name] = split_word(line);
      FolioObject object;
      object.kind = std::string(kind);
      // For "WINDOW " the name is empty; find_last_not_of returns npos, and npos + 1 wraps to 0,
      // so the name stays empty. Trailing blanks are cut from names such as "Title  ".
      object.name = std::string(name.substr(0, name.find_last_not_of(" \t") + 1));
      objects.push_back(std::move(object));
      continue;
    }
    if (objects.empty()) continue;  // a property before any object belongs to nothing
    FolioObject& object = objects.back();
    auto [keyword, value] = split_word(content);
    // Only TABS and TEXT are acted on; other keywords are ignored. A bare TEXT adds no line of its
    // own, because the quoted lines after it supply the text. A second "TEXT @" replaces the
    // earlier block name.
    if (equals_ignoring_case(keyword, "TABS")) {
      object.has_tabs = true;
    } else if (equals_ignoring_case(keyword, "TEXT")) {
      if (!value.empty() && value.front() == '@') {
        object.text_block = std::string(split_word(value.substr(1)).first);
      } else if (!value.empty()) {
        object.text.push_back(split_cells(value));
      }
    }
  }
  return objects;
}

}  // namespace tabpress
