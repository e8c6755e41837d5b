// Laying out a folio's tables as padded text.
#include "tools/tabpress/folio_text.h"

#include <algorithm>

namespace tabpress {
namespace {

using Table = std::vector<TextLine>;

void trim_line_end(std::string& text) {
  size_t end = text.find_last_not_of(' ');
  text.resize(end == std::string::npos ? 0 : end + 1);
}

// Removes blanks at both ends.
std::string trimmed(std::string text) {
  trim_line_end(text);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

std::string title_of(const std::vector<FolioObject>& objects, std::string_view fallback) {
  for (const FolioObject& object : objects) {
    if (object.kind != "LABEL" || object.text.empty()) continue;
    std::string title;
    for (const TextLine& line : object.text) {
      for (const std::string& cell : line) {
        if (!title.empty()) title += ' ';
        title += plain_cell(cell);
      }
    }
    title = trimmed(title);
    if (!title.empty()) return title;
  }
  return std::string(fallback);
}

// The rows of a table window: its own text, or the text block it names.
const std::vector<TextLine>& table_rows(const FolioObject& window,
                                        const std::vector<FolioObject>& objects) {
  if (window.text_block.empty()) return window.text;
  for (const FolioObject& object : objects) {
    if (object.kind == "TRES" && object.name == window.text_block) return object.text;
  }
  static const std::vector<TextLine> kNone;
  return kNone;
}

void append_table(const std::vector<TextLine>& rows, std::string& out) {
  Table table;
  std::vector<size_t> widths;
  for (const TextLine& row : rows) {
    if (row.empty()) continue;
    TextLine plain;
    for (const std::string& cell : row) plain.push_back(plain_cell(cell));
    if (widths.size() < plain.size()) widths.resize(plain.size(), 0);
    for (size_t k = 0; k < plain.size(); ++k) widths[k] = std::max(widths[k], plain[k].size());
    table.push_back(std::move(plain));
  }
  for (size_t r = 0; r < table.size(); ++r) {
    const TextLine& row = table[r];
    // An empty line between rows keeps each row a paragraph of its own also in readers
    // that join the lines of a paragraph (long rows read as wrapped prose otherwise).
    if (r > 0) out += '\n';
    std::string line;
    for (size_t k = 0; k < row.size(); ++k) {
      if (k > 0) line += kColumnSeparator;
      line += row[k];
      line.append(widths[k] - row[k].size(), ' ');
    }
    trim_line_end(line);
    out += line;
    out += '\n';
  }
}

}  // namespace

std::string plain_cell(std::string_view cell) {
  std::string plain;
  for (size_t at = 0; at < cell.size(); ++at) {
    bool markup = cell.compare(at, 2, "<$") == 0 || cell.compare(at, 3, "</$") == 0;
    size_t close = markup ? cell.find('>', at) : std::string_view::npos;
    if (close != std::string_view::npos) {
      at = close;
      continue;
    }
    unsigned char c = static_cast<unsigned char>(cell[at]);
    plain += c < 0x20 || c == 0x7F ? ' ' : cell[at];
  }
  return plain;
}

std::string folio_doc_text(const std::vector<FolioObject>& objects,
                           std::string_view fallback_title) {
  std::string out = title_of(objects, fallback_title);
  out += '\n';
  for (const FolioObject& object : objects) {
    if (object.kind != "WINDOW" || !object.has_tabs) continue;
    out += '\n';
    append_table(table_rows(object, objects), out);
  }
  return out;
}

}  // namespace tabpress
