// Pass "-r0": the title, the current conditions and the forecast table of the fetched page
// into clipout.tmp, then the build command of "Weather for" and the ZIP code.
#include "plugins/clipsky/converter_rules.h"
#include "plugins/clipsky/steps.h"
#include "plugins/runtime/date_time_suffix.h"
#include "plugins/runtime/html_to_doc.h"
#include "plugins/runtime/output_file.h"
#include "plugins/runtime/script.h"
#include "plugins/runtime/seek_to_occurrence.h"

namespace clipsky {
namespace {

constexpr const char* kPageFile = "clipin.tmp";
constexpr const char* kOutputFile = "clipout.tmp";

// The stretches of the page: each from just after the tag that holds its start marker up to
// its end marker.
struct Stretch {
  std::string_view start;
  std::string_view end;
};
constexpr Stretch kCurrentConditions{"begin content", "detailed local forecast"};
constexpr Stretch kForecast{"forecast include", "/table"};

// Declares byte 0x8D as the bookmark mark of a plain Doc text.
constexpr std::string_view kBookmarkDeclaration = "<\x8D>";

// A start marker that is missing leaves the page at its end, so this stretch and every later
// one come out empty.
void convert_stretch(plugin::PageStream& page, std::FILE* out, const Stretch& stretch,
                     const plugin::DocTexts& texts) {
  if (plugin::seek_to_occurrence(page, stretch.start, 1, false) == 0 &&
      plugin::seek_to_occurrence(page, ">", 1, false) == 0) {
    plugin::convert_html_to_doc(page, out, stretch.end, 1, texts, kConverterRules);
  }
}

void write_doc_text(plugin::PageStream& page, std::FILE* out, bool generic_doc) {
  const plugin::DocTexts& texts = generic_doc ? plugin::kPlainTexts : plugin::kDocMarkupTexts;
  plugin::put_bytes(
      out, generic_doc ? "Weather Report" : "<HEADER ALIGN=CENTER FONT=1 TEXT=\"Weather Report\">");
  convert_stretch(page, out, kCurrentConditions, texts);
  convert_stretch(page, out, kForecast, texts);
  if (generic_doc) plugin::put_bytes(out, kBookmarkDeclaration);
}

}  // namespace

bool clip_weather(const Settings& s) {
  bool written = true;
  plugin::PageStream page(kPageFile);
  if (page.is_open()) {
    written = plugin::write_output_file(
        kOutputFile, [&](std::FILE* out) { write_doc_text(page, out, s.generic_doc()); });
  }
  plugin::Script script;
  if (written) {
    std::string name = "Weather for " + s.zip;
    plugin::add_date_time_suffix(name, s.add_date_time[0] != 0, s.add_date_time[1] != 0);
    script.make_doc(kOutputFile, name).done();
  } else {
    script.error(std::string("Couldn't write ") + kOutputFile);
  }
  return script.write();
}

}  // namespace clipsky
