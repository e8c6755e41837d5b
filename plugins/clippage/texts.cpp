// The page clipper's texts and default form, with the maker's line from the runtime.
#include "plugins/clippage/texts.h"

#include <string>

#include "plugins/runtime/default_form.h"
#include "plugins/runtime/maker.h"

namespace clippage {
namespace {

// The title is joined into the about text, the banner and the display name, so this one string
// sets how the plug-in names itself everywhere it speaks.
const std::string kTitle = "Vezirizuv Evur Azodura";
const std::string kCopyright(plugin::maker::kCopyrightLine);

// Differs from the banner below in carrying a version line and in naming a text file as a possible
// source.
const std::string kAbout = kTitle + " Module\nVersion 0.95 October 3, 2000\n" + kCopyright +
                           "\nThis module formats a specified web page or\n"
                           "section of a web page or text file, converting\n"
                           "it into a doc file for viewing on the Palm.\n";

const std::string kBanner = kTitle + " Module\n" + kCopyright +
                            "\nThis module formats a specified web page or\n"
                            "section of a web page, converting it into a doc\n"
                            "file for viewing on the Palm.\n";

// The captions and first options must equal the texts.h constants, since read_settings finds each
// value again by caption. The check boxes, in Option enum order, default to the same states as
// Settings::options (off, off, on, on, off, off, on). Each drop-down's first entry is the caption
// constant, so index 0 means First or Next.
const std::string kForm =
    plugin::DefaultForm("[ Unnamed Clipping Task ]", "clippage.exe", "Update PageClip Plug-in")
        .text(200, 32, "Clipped Document", kNameCaption)
        .text_area(300, 50, 10000, {"http://[ insert URLs or file paths here on separate lines ]"},
                   "Download URLs or Paths")
        .drop_down({kStartOccurrenceOption, "Second", "Third", "Fourth", "Fifth"}, 0,
                   "Clip each page from the...")
        .text(250, 32, "", kStartMarkerCaption)
        .drop_down({kEndOccurrenceOption, "Second Next", "Third Next", "Fourth Next", "Fifth Next"},
                   0, "   until the...")
        .text(250, 32, "", kEndMarkerCaption)
        .check_boxes({{kFirstOption, false},
                      {"Add Time to Name", false},
                      {"Include URL in Page", true},
                      {"Include Title in Page", true},
                      {"Include start tag", false},
                      {"Include end tag", false},
                      {"Convert from HTML", true}},
                     "Options")
        .radio({kFormatOption, "Generic Doc"}, 0, "Output Format")
        .str();

// The leading "* " is added only to the displayed name, not to the title inside the about text or
// banner.
const std::string kDisplayName = "* " + kTitle;

}  // namespace

// Built on the first call and then returned to every later caller.
const plugin::PluginTexts& texts() {
  // The last text is the error answer given when a page could not be fetched.
  static const plugin::PluginTexts kTexts{kDisplayName, kAbout, kBanner, kForm,
                                          "ERROR: Could not fetch requested page"};
  return kTexts;
}

}  // namespace clippage
