// The downloader's texts and default form, with the maker's texts from the runtime.
#include "plugins/fetchfile/texts.h"

#include <string>

#include "plugins/runtime/default_form.h"
#include "plugins/runtime/maker.h"

namespace fetchfile {
namespace {

// The one name shared by the display name, the about text and the banner.
const std::string kName = "Ruzoriviv Aduz/Ude Rozoruruzu";

const std::string kAbout = kName + "\nVersion 0.95, October 3, 2000\n" +
                           std::string(plugin::maker::kCopyrightLine) +
                           "\nThis module fetches palm-format files from\n"
                           "the web or local path, extracting them from\n"
                           "a zip file, if necessary, and installing them\n"
                           "for the next HotSync\n";

// Printed for any switch the plug-in does not answer; it has no version line and its description
// is worded differently.
const std::string kBanner = kName + "\n" + std::string(plugin::maker::kCopyrightLine) +
                            "\nThis module fetches palm-format files from\n"
                            "the web, extracting them from zip files, if\n"
                            "necessary, installing them for the next HotSync\n";

// The FILE group's default is the documentation archive on the update server and the TEXT group's
// is pelldoc.prc. Its captions are the ones read_settings looks for, so a params.in written from
// this form yields those two settings.
const std::string kForm =
    plugin::DefaultForm("[ Unnamed File/Zip Download ]", "fetchfile.exe", "Update Download Plug-in")
        .file(300, 200, std::string(plugin::maker::kUpdateServer) + "/download/docs/pelldoc.zip",
              kSourceCaption)
        .text(150, 200, "pelldoc.prc", kMemberCaption)
        .str();

const std::string kDisplayName = "* " + kName;

}  // namespace

// Built once on the first call. The order is the display name, the about text, the banner, the
// form and the error line.
const plugin::PluginTexts& texts() {
  static const plugin::PluginTexts kTexts{kDisplayName, kAbout, kBanner, kForm,
                                          "ERROR: Could not fetch requested file"};
  return kTexts;
}

}  // namespace fetchfile
