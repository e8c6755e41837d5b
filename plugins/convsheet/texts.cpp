// The spreadsheet converter's texts and default form, with the maker's texts from the
// runtime.
#include "plugins/convsheet/texts.h"

#include <string>

#include "plugins/runtime/default_form.h"
#include "plugins/runtime/maker.h"

namespace convsheet {
namespace {

const std::string kDescription =
    "\nThis module converts .CSV (comma-separated value)\n"
    "files exported from spreadsheets and databases\n"
    "into Tabulon folios for viewing\n"
    "on the Palm.\n";

const std::string kAbout =
    "Quorvex CSV Converter Module\nVersion Version 1.00 November 16, 2000\n" +
    std::string(plugin::maker::kCopyrightLine) + kDescription;

const std::string kBanner = "Quorvex CSV Spreadsheet Module\nVersion 1.00 November 16, 2000\n" +
                            std::string(plugin::maker::kCopyrightLine) + kDescription;

// The location, name, first option and width captions come from the header's constants, so the
// settings can be found again under the same captions. Of the six check boxes only the row/col
// headers one starts checked, and the width field starts at 500.
const std::string kForm =
    plugin::DefaultForm("[ Unnamed .CSV Table ]", "convsheet.exe", "Update CSV Plug-in")
        .file(250, 200, "C:\\sheet.csv", kLocationCaption)
        .text(250, 32, "Spreadsheet", kNameCaption)
        .check_boxes({{kFirstOption, false},
                      {"Add Time to Name", false},
                      {"Add row/col headers", true},
                      {"Skip first row", false},
                      {"Skip empty rows", false},
                      {"Add edit button", false}},
                     "Options")
        .number(50, 4, "500", kMaxWidthCaption)
        .str();

}  // namespace

const plugin::PluginTexts& texts() {
  // Built once, on the first call; every later call returns this same object.
  static const plugin::PluginTexts kTexts{"* Spreadsheet/Database Converter (.CSV format)", kAbout,
                                          kBanner, kForm, "ERROR: Could not fetch requested file"};
  return kTexts;
}

}  // namespace convsheet
