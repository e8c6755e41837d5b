// Pass "-r0": the title, the converted stretch of the page and the site's closing note into
// clipout.tmp, then the build command; in folio mode the text goes to docout.tmp and is made
// into the folio source clipout.tmp.
#include "plugins/clipstock/converter_rules.h"
#include "plugins/clipstock/steps.h"
#include "plugins/runtime/date_time_suffix.h"
#include "plugins/runtime/html_to_doc.h"
#include "plugins/runtime/output_file.h"
#include "plugins/runtime/script.h"
#include "plugins/runtime/seek_to_occurrence.h"

namespace clipstock {
namespace {

constexpr const char* kPageFile = "clipin.tmp";
constexpr const char* kOutputFile = "clipout.tmp";
constexpr const char* kFolioTextFile = "docout.tmp";

// Declares byte 0x8D as the bookmark mark of a plain Doc text.
constexpr std::string_view kBookmarkDeclaration = "<\x8D>";

void write_doc_text(const Site& site, plugin::PageStream& page, std::FILE* out, int format,
                    bool folio) {
  using plugin::put_bytes;
  bool lectiva = format == kLectiva;
  if (lectiva) {
    put_bytes(out, "<HEADER ALIGN=CENTER FONT=1 TEXT=\"");
    put_bytes(out, site.title);
    put_bytes(out, "\">\r\n");
  } else {
    put_bytes(out, site.title);
    put_bytes(out, "\r\n");
  }
  // A start marker that is missing leaves the page at its end: nothing is converted.
  if (plugin::seek_to_occurrence(page, site.start_marker, 1, false) == 0 &&
      plugin::seek_to_occurrence(page, ">", 1, false) == 0) {
    plugin::convert_html_to_doc(page, out, site.end_marker, 1,
                                lectiva ? plugin::kDocMarkupTexts : plugin::kPlainTexts,
                                kConverterRules);
  }
  if (!folio) {
    for (std::string_view piece : site.closing_note) put_bytes(out, piece);
  }
  if (format == kGenericDoc) put_bytes(out, kBookmarkDeclaration);
}

// The text of the page into `file`; a missing page writes nothing. False if writing failed.
bool write_text(const Site& site, const char* file, int format, bool folio) {
  plugin::PageStream page(kPageFile);
  if (!page.is_open()) return true;
  return plugin::write_output_file(
      file, [&](std::FILE* out) { write_doc_text(site, page, out, format, folio); });
}

}  // namespace

bool clip_page(const Site& site, Settings& s) {
  bool folio = site.offers_folio && s.format == kFolio;
  bool written = folio ? write_text(site, kFolioTextFile, s.format, true) &&
                             write_folio_source(kFolioTextFile, kOutputFile)
                       : write_text(site, kOutputFile, s.format, false);
  plugin::Script script;
  if (!written) {
    script.error(std::string("Couldn't write ") + (folio ? "the folio source" : kOutputFile));
    return script.write();
  }
  plugin::add_date_time_suffix(s.name, s.add_date_time[0] != 0, s.add_date_time[1] != 0);
  if (folio) {
    script.make_folio(kOutputFile, s.name);
  } else {
    script.make_doc(kOutputFile, s.name, s.format == kLectiva && site.lectiva_with_t ? "-t" : "");
  }
  return script.done().write();
}

}  // namespace clipstock
