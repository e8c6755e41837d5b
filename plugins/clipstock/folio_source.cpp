// The quote clipper's folio: a fixed head (title, help window, footer, the table window with
// its column headings), then the converted quote table, one row per group of text lines,
// each line one cell.
#include <string>

#include "platform/file_handle.h"
#include "plugins/clipstock/site.h"
#include "plugins/clipstock/steps.h"
#include "plugins/runtime/maker.h"
#include "plugins/runtime/output_file.h"

namespace clipstock {
namespace {

using plugin::put_bytes;

// Lines of the converted text are read as text through a 200-byte buffer: at most 199
// characters, the line end counted; a longer line reads as several.
constexpr size_t kLineLimit = 199;

// The title and the column headings of the converted table: the nine text lines to pass
// over before the rows (and the line after them).
constexpr int kHeadLines = 9;

void put_line(std::FILE* out, std::string_view line) {
  put_bytes(out, line);
  put_bytes(out, "\r\n");
}

void write_head(std::FILE* out) {
  const std::string quoted_host = "\t\"" + std::string(kQuoteHost) + "\"";
  const std::string copyright[2] = {
      "\t\t\"" + std::string(plugin::maker::kCopyrightNotice[0]) + "\"",
      "\t\t\"" + std::string(plugin::maker::kCopyrightNotice[1]) + "\""};
  const std::string web_site = "\t\t\"" + std::string(plugin::maker::kWebSite) + "\"";
  const std::string_view lines[] = {
      "LABEL Title",
      "\tX\t1",
      "\tY\t1",
      "\tFONT\t1",
      "\tSTYLE\tINVERTED\t",
      "\tTEXT \" Stock Quotes \"",
      "POPWINDOW",
      "\tBX\t127",
      "\tBY\t1",
      "\tBW\t15",
      "\tBH\t11",
      "\tBTEXT\t\"?\"",
      "\tX\t10",
      "\tY\t25",
      "\tW\t140",
      "\tH\t121",
      "\tSTYLE\tALIGN_CENTER",
      "\tTEXT",
      "\t\t\" \"",
      "\t\t\"<$FONT=1>Stock Quotes</$FONT>\"",
      "\t\t\" \"",
      "\t\t\"Created with Pelliver \"",
      copyright[0],
      copyright[1],
      "\t\t\" \"",
      web_site,
      "WINDOW",
      "\tX 2",
      "\tY 127",
      "\tW 156",
      "\tH 25",
      "\tSTYLE NO_BORDER ALIGN_CENTER",
      "\tTEXT",
      quoted_host,
      "\t\"Inform, educate, and amuse.\"",
      "WINDOW",
      "\tX 2",
      "\tY 15",
      "\tW 156",
      "\th 109",
      "\tSTYLE VERT_RULE HORIZ_RULE ALIGN_CENTER BUTTON_SCROLL_E",
      "\tTABS 37 82 127 172 217 262 327",
      "\tTEXT",
      "\t\"<$font=1>TICKER</$font>\" \"<$font=1>PRICE $</$font>\" \"<$font=1>CHG. $</$font>\" "
      "\"<$font=1>CHG. %</$font>\" \"<$font=1>HIGH\tLOW</$font>\" \"<$font=1>VOLUME</$font>\" ",
  };
  for (std::string_view line : lines) put_line(out, line);
}

// The next line of `in` read as text (CR LF as LF), line end included; false at the end.
bool read_line(std::FILE* in, std::string& line) {
  line.clear();
  while (line.size() < kLineLimit) {
    int c = std::fgetc(in);
    if (c == EOF) break;
    if (c == '\r') {
      int next = std::fgetc(in);
      if (next == '\n') {
        c = '\n';
      } else if (next != EOF) {
        std::ungetc(next, in);
      }
    }
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !line.empty();
}

// A line of text is a cell; an empty line, or one that begins with a control character, ends
// a row. A line that begins with a letter of the upper half (an accented letter, a bullet)
// is text too.
bool is_text(const std::string& line) {
  return static_cast<unsigned char>(line[0]) >= ' ';
}

// A cell: the line without its line end and leading blanks, in double quotes, with each
// double quote in it doubled, and a blank after it.
void write_cell(std::FILE* out, std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  size_t start = line.find_first_not_of(' ');
  std::string cell = "\"";
  for (size_t i = start == std::string::npos ? line.size() : start; i < line.size(); ++i) {
    if (line[i] == '"') cell += '"';
    cell += line[i];
  }
  cell += "\" ";
  put_bytes(out, cell);
}

void write_rows(std::FILE* in, std::FILE* out) {
  std::string line;
  int counted = 0;
  while (read_line(in, line)) {
    if (counted == kHeadLines) break;  // the line after the ninth is passed over too
    if (is_text(line)) ++counted;
  }
  while (read_line(in, line)) {
    if (is_text(line)) {
      write_cell(out, line);
    } else {
      put_bytes(out, "\r\n");
    }
  }
}

}  // namespace

bool write_folio_source(std::string_view doc_text_file, std::string_view folio_file) {
  platform::FileHandle in{std::fopen(std::string(doc_text_file).c_str(), "rbe")};
  if (!in) return true;
  return plugin::write_output_file(folio_file, [&](std::FILE* out) {
    write_head(out);
    write_rows(in.get(), out);
  });
}

}  // namespace clipstock
