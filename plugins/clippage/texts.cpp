// The page clipper's texts, with the maker's line and update server from site.h.
#include "plugins/clippage/texts.h"

#include <string>

#include "plugins/clippage/site.h"

namespace clippage {
namespace {

const std::string kTitle = "Vezirizuv Evur Azodura";
const std::string kCopyright(site::kCopyrightLine);

const std::string kAbout = kTitle + " Module\nVersion 0.95 October 3, 2000\n" + kCopyright +
                           "\nThis module formats a specified web page or\n"
                           "section of a web page or text file, converting\n"
                           "it into a doc file for viewing on the Palm.\n";

const std::string kBanner = kTitle + " Module\n" + kCopyright +
                            "\nThis module formats a specified web page or\n"
                            "section of a web page, converting it into a doc\n"
                            "file for viewing on the Palm.\n";

std::string line(std::string_view text) {
  return std::string(text) + "\n";
}

const std::string kForm =
    "[ Unnamed Clipping Task ]\n"
    "UPDATE 3\n"
    "clippage.exe\n" +
    line(std::string(site::kUpdateServer) + "/download/plugins/clippage.zip") +
    "Update PageClip Plug-in\n"
    "TEXT 2 200 32\n"
    "Clipped Document\n" +
    line(kNameCaption) +
    "TEXTAREA 2 300 50 10000\n"
    "http://[ insert URLs or file paths here on separate lines ]\n"
    "Download URLs or Paths\n"
    "DROPDOWN 6 0\n" +
    line(kStartOccurrenceOption) +
    "Second\n"
    "Third\n"
    "Fourth\n"
    "Fifth\n"
    "Clip each page from the...\n"
    "TEXT 2 250 32\n"
    "\n" +
    line(kStartMarkerCaption) + "DROPDOWN 6 0\n" + line(kEndOccurrenceOption) +
    "Second Next\n"
    "Third Next\n"
    "Fourth Next\n"
    "Fifth Next\n"
    "   until the...\n"
    "TEXT 2 250 32\n"
    "\n" +
    line(kEndMarkerCaption) + "CHECKBOX 8 0 0 1 1 0 0 1\n" + line(kFirstOption) +
    "Add Time to Name\n"
    "Include URL in Page\n"
    "Include Title in Page\n"
    "Include start tag\n"
    "Include end tag\n"
    "Convert from HTML\n"
    "Options\n"
    "RADIO 3 0\n" +
    line(kFormatOption) +
    "Generic Doc\n"
    "Output Format\n";

const std::string kDisplayName = "* " + kTitle;

}  // namespace

const plugin::PluginTexts& texts() {
  static const plugin::PluginTexts kTexts{kDisplayName, kAbout, kBanner, kForm,
                                          "ERROR: Could not fetch requested page"};
  return kTexts;
}

}  // namespace clippage
