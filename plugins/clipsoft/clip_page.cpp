// Pass "-r0": the page's address, its title and its sections into vexaout.tmp, then the
// build command.
#include <string>

#include "plugins/clipsoft/sections.h"
#include "plugins/clipsoft/steps.h"
#include "plugins/runtime/date_time_suffix.h"
#include "plugins/runtime/output_file.h"
#include "plugins/runtime/script.h"
#include "plugins/runtime/seek_to_occurrence.h"

namespace clipsoft {
namespace {

using plugin::PageStream;
using plugin::put_bytes;

constexpr const char* kPageFile = "vexain.tmp";
constexpr const char* kOutputFile = "vexaout.tmp";

// The title's text goes into a header the opener has begun (a long one continues in more
// header lines), or onto a plain line.
constexpr plugin::DocTexts kTitleTexts[2] = {
    {"", "", "", "", 20, plugin::kHeaderContinuation},
    {"", "", "", "", 20, std::nullopt},
};

// The title element between the opener and the closer. On a page without a title the
// sections are looked for from the page's start, not from its end.
void clip_title(const Site& site, PageStream& page, std::FILE* out, Format format) {
  put_bytes(out, site.title_opener[format]);
  if (plugin::seek_to_occurrence(page, "<TITLE", 1, false) == 0 &&
      plugin::seek_to_occurrence(page, ">", 1, false) == 0) {
    plugin::convert_html_to_doc(page, out, "</TITLE", 1, kTitleTexts[format], site.rules);
  } else {
    page.seek(0);
  }
  put_bytes(out, site.title_closer[format]);
  if (site.first_heading) write_heading(out, *site.first_heading, format);
}

void write_doc_text(const Site& site, const Settings& s, PageStream& page, std::FILE* out) {
  Format format = s.output();
  put_bytes(out, page_address(site));
  put_bytes(out, "\r\n");
  std::fputs("Scanning title\n", stderr);
  if (s.on(kIncludeTitle)) clip_title(site, page, out, format);
  std::fputs("Scanning body\n", stderr);
  site.sections(page, out, format);
  if (format == kGenericDoc) put_bytes(out, site.bookmark_declaration);
}

}  // namespace

bool clip_page(const Site& site, const Settings& s) {
  bool written = true;
  PageStream page(kPageFile);
  if (page.is_open()) {
    written = plugin::write_output_file(
        kOutputFile, [&](std::FILE* out) { write_doc_text(site, s, page, out); });
  }
  plugin::Script script;
  if (!written) return script.error(std::string("Couldn't write ") + kOutputFile).write();
  std::string name(site.default_name);
  plugin::add_date_time_suffix(name, s.on(kAddDate), s.on(kAddTime));
  return script.make_doc(kOutputFile, name).done().write();
}

}  // namespace clipsoft
