// Pass "-r0": every fetched page, in list order, into clipout.tmp (address line, title as a
// header, the stretch between the markers converted), then the build command.
#include <cstdio>

#include "platform/file_handle.h"
#include "plugins/clippage/converter_rules.h"
#include "plugins/clippage/steps.h"
#include "plugins/runtime/date_time_suffix.h"
#include "plugins/runtime/html_to_doc.h"
#include "plugins/runtime/script.h"
#include "plugins/runtime/seek_to_occurrence.h"

namespace clippage {
namespace {

using plugin::PageStream;

constexpr const char* kOutputFile = "clipout.tmp";

// The page title: a header line of its own (split into several when long), or plain lines.
constexpr std::string_view kLectivaTitleOpener =
    "<HEADER ALIGN=CENTER STYLE=UNDERLINED FONT=1 TEXT=\"";
constexpr std::string_view kLectivaTitleCloser = "\">\r\n";
constexpr plugin::DocTexts kLectivaTitleTexts{"", "", "", "", 20, plugin::kHeaderContinuation};
constexpr std::string_view kPlainTitleOpener = "\r\n";
constexpr std::string_view kPlainTitleCloser = "\r\n";
constexpr plugin::DocTexts kPlainTitleTexts{"", "", "", "", 20, std::nullopt};

// Declares byte 0x8D as the bookmark mark of a plain Doc text.
constexpr std::string_view kBookmarkDeclaration = "<\x8D>";

void write(std::FILE* out, std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), out);
}

// Converts the title element, if the page has one; otherwise puts the page back at its start.
// A seek that finds nothing leaves the page at its end, so each miss puts it back: a "<TITLE"
// that no ">" closes is no title, and after a "</TITLE" that no ">" closes the body begins
// right after it.
void clip_title(PageStream& page, std::FILE* out, bool generic_doc) {
  if (plugin::seek_to_occurrence(page, "<TITLE", 1, false) != 0 ||
      plugin::seek_to_occurrence(page, ">", 1, false) != 0) {
    page.seek(0);
    return;
  }
  write(out, generic_doc ? kPlainTitleOpener : kLectivaTitleOpener);
  plugin::convert_html_to_doc(page, out, "</TITLE", 1,
                              generic_doc ? kPlainTitleTexts : kLectivaTitleTexts);
  long after_title = page.position();
  if (plugin::seek_to_occurrence(page, ">", 1, false) != 0) page.seek(after_title);
  write(out, generic_doc ? kPlainTitleCloser : kLectivaTitleCloser);
}

// The text the end marker matched in the page, which lies just before the page's position.
std::string matched_end_marker(PageStream& page, size_t length) {
  std::string text;
  if (!page.seek(page.position() - static_cast<long>(length))) return text;
  for (size_t i = 0; i < length; ++i) {
    int c = page.get();
    if (c == EOF) break;
    text.push_back(static_cast<char>(c));
  }
  return text;
}

// From the start marker (or the current position) to the end marker (or the page's end).
// The end marker is counted from just after the start marker, also when the start marker
// itself is converted.
void clip_body(PageStream& page, std::FILE* out, const Settings& s) {
  long start = page.position();
  long count_from = start;
  if (!s.start_marker.empty()) {
    if (plugin::seek_to_occurrence(page, s.start_marker, s.start_occurrence + 1,
                                   s.on(kIncludeStartTag)) != 0) {
      page.seek(start);
    } else if (s.on(kIncludeStartTag)) {
      count_from = page.position() + static_cast<long>(s.start_marker.size());
    }
  }
  const plugin::DocTexts& texts = s.generic_doc() ? plugin::kPlainTexts : plugin::kDocMarkupTexts;
  int ended = plugin::convert_html_to_doc(page, out, s.end_marker, s.end_occurrence + 1, texts,
                                          kConverterRules, count_from);
  if (ended == 0 && s.on(kIncludeEndTag)) {
    PageStream marker = PageStream::from_bytes(matched_end_marker(page, s.end_marker.size()));
    plugin::convert_html_to_doc(marker, out, "", 1, texts, kConverterRules);
  }
}

void clip_page(const Settings& s, size_t i, std::FILE* out) {
  PageStream page(page_file(i));
  if (!page.is_open()) return;
  if (s.on(kIncludeUrl)) {
    write(out, s.pages[i]);
    write(out, "\r\n");
  }
  if (!s.on(kConvertHtml)) {
    page.copy_rest_to(out);
    return;
  }
  std::fputs("Scanning title\n", stderr);
  if (s.on(kIncludeTitle)) clip_title(page, out, s.generic_doc());
  std::fputs("Scanning body\n", stderr);
  clip_body(page, out, s);
  if (s.generic_doc()) write(out, kBookmarkDeclaration);
}

// Writes every page into the Doc text. An output file that can't be opened is skipped (the
// build then finds no text); false if writing into it failed, and then it is removed.
bool write_doc_text(const Settings& s) {
  platform::FileHandle out{std::fopen(kOutputFile, "wbe")};
  if (!out) return true;
  for (size_t i = 0; i < s.pages.size(); ++i) clip_page(s, i, out.get());
  // Every write above goes through the stream, whose error flag keeps any short count.
  bool ok = std::ferror(out.get()) == 0;
  ok = std::fclose(out.release()) == 0 && ok;
  if (!ok) std::remove(kOutputFile);
  return ok;
}

}  // namespace

bool clip_pages(Settings& s) {
  plugin::Script script;
  if (write_doc_text(s)) {
    plugin::add_date_time_suffix(s.name, s.on(kAddDate), s.on(kAddTime));
    script.make_doc(kOutputFile, s.name).done();
  } else {
    script.error(std::string("Couldn't write ") + kOutputFile);
  }
  return script.write();
}

}  // namespace clippage
