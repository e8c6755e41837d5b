// The weather clipper's texts and default form, with the maker's line from the runtime.
#include "plugins/clipsky/texts.h"

#include <string>

#include "plugins/clipsky/site.h"
#include "plugins/runtime/default_form.h"
#include "plugins/runtime/maker.h"

namespace clipsky {
namespace {

// The title leads the about text, the banner and the form, and its host comes from site.h, so the
// service's host is written in one place.
const std::string kTitle = "Local Weather (" + std::string(kHost) + ")";
const std::string kCopyright(plugin::maker::kCopyrightLine);
const std::string kDescription = "\nThis module formats local weather information\nfrom " +
                                 std::string(kHost) +
                                 ", converting it into a doc\nfile for viewing on the Palm.\n";

const std::string kAbout =
    kTitle + "\nVersion 0.90, September 29, 2000\n" + kCopyright + kDescription;
const std::string kBanner = kTitle + "\n" + kCopyright + kDescription;

// read_settings finds the ZIP field by kZipCaption and each group by its first entry, so these
// captions must stay equal to texts.h's constants; the radio starts at 0, Lectiva, as Settings
// does.
const std::string kForm =
    plugin::DefaultForm(kTitle, "clipsky.exe", "Update Weather Plug-in")
        .number(70, 5, "", kZipCaption)
        .check_boxes({{kFirstOption, false}, {"Add Time to Name", false}}, "Options")
        .radio({kFormatOption, "Generic Doc"}, 0, "Output Format")
        .str();

}  // namespace

// Built on the first call, after this file's strings above exist, then returned each time.
const plugin::PluginTexts& texts() {
  static const plugin::PluginTexts kTexts{kTitle, kAbout, kBanner, kForm,
                                          "ERROR: Could not fetch requested page"};
  return kTexts;
}

}  // namespace clipsky
