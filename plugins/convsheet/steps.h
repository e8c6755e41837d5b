// The converter's two passes: "-s" has the agent fetch the CSV file, "-r0" turns it into
// the folio source and asks for the folio. Each returns false if a work file could not be
// written.
#pragma once

#include "plugins/convsheet/settings.h"

namespace convsheet {

inline constexpr char kCsvFile[] = "csvin.tmp";
inline constexpr char kFolioFile[] = "csvout.tmp";

bool fetch_csv(const Settings& settings);
bool make_folio(Settings& settings);

}  // namespace convsheet
