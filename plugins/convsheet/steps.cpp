// The passes: the fetch script, and the conversion with the build command.
#include "plugins/convsheet/steps.h"

#include <string>

#include "platform/text_file.h"
#include "plugins/convsheet/sheet_folio.h"
#include "plugins/runtime/date_time_suffix.h"
#include "plugins/runtime/maker.h"
#include "plugins/runtime/script.h"
#include "plugins/runtime/work_files.h"

namespace convsheet {
namespace {

constexpr std::string_view kMakerLines[] = {plugin::maker::kCopyrightNotice[0],
                                            plugin::maker::kCopyrightNotice[1],
                                            plugin::maker::kRightsLine};

// Converts csvin.tmp into csvout.tmp. A missing CSV file writes nothing; false if the folio
// source could not be written (no half of it is left).
bool convert(const Settings& settings) {
  std::string csv;
  if (!platform::read_whole_text(kCsvFile, csv, /*ctrl_z_ends=*/true)) return true;
  SheetOptions options;
  options.headers = settings.on(kHeaders);
  options.skip_first_row = settings.on(kSkipFirstRow);
  options.skip_empty_rows = settings.on(kSkipEmptyRows);
  options.edit_button = settings.on(kEditButton);
  options.max_column_width = settings.max_column_width;
  return plugin::write_text_file(kFolioFile, sheet_folio(csv, settings.name, options, kMakerLines));
}

}  // namespace

bool fetch_csv(const Settings& settings) {
  return plugin::Script()
      .http(settings.location, kCsvFile)
      .message("Analyzing file...")
      .next_pass()
      .write();
}

// The build command is written also when there is no folio source: the folio builder then
// fails, and the agent reports it.
bool make_folio(Settings& settings) {
  const bool converted = convert(settings);
  plugin::add_date_time_suffix(settings.name, settings.on(kAddDate), settings.on(kAddTime));
  const bool asked = plugin::Script().make_folio(kFolioFile, settings.name).done().write();
  return converted && asked;
}

}  // namespace convsheet
