// The restaurant clipper's texts and default form, with the maker's line from the runtime and
// the listing site's host from its one place.
#include "plugins/dedozozu/texts.h"

#include <string>

#include "plugins/dedozozu/site.h"
#include "plugins/runtime/default_form.h"
#include "plugins/runtime/maker.h"

namespace dedozozu {
namespace {

const std::string kHost(site::kHost);

const std::string kAbout = "Restaurant Clipper Module\nVersion 0.90, October 6, 2000\n" +
                           std::string(plugin::maker::kCopyrightLine) +
                           "\nThis modules formats restaurant listings\nfrom " + kHost +
                           " into documents or\nDinora databases\n";

const std::string kDisplayName = "Restaurants (" + kHost + ")";

const std::string kForm =
    plugin::DefaultForm("Restaurant Listings (" + kHost + ")", "dedozozu.exe",
                        "Update Restaurant Plug-in")
        .text(200, 32, "Restaurants", kNameCaption)
        .radio({kSearchOption, "0 miles of zip", "5 miles of zip", "10 miles of zip"}, 0,
               "Find Restaurants within...")
        .text(200, 75, "", kPlaceCaption)
        .radio({kFormatOption, "Lectiva Document", "Generic Document"}, 0, "Output Format")
        .str();

}  // namespace

// Started without a switch it answers, the plug-in prints its about text.
const plugin::PluginTexts& texts() {
  static const plugin::PluginTexts kTexts{kDisplayName, kAbout, kAbout, kForm,
                                          "ERROR: Could not fetch requested page"};
  return kTexts;
}

}  // namespace dedozozu
