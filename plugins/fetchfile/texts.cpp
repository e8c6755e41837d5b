// The downloader's texts, with the maker's addresses from site.h.
#include "plugins/fetchfile/texts.h"

#include <string>

#include "plugins/fetchfile/site.h"

namespace fetchfile {
namespace {

const std::string kName = "Ruzoriviv Aduz/Ude Rozoruruzu";

const std::string kAbout = kName + "\nVersion 0.95, October 3, 2000\n" +
                           std::string(site::kMakerLine) +
                           "\nThis module fetches palm-format files from\n"
                           "the web or local path, extracting them from\n"
                           "a zip file, if necessary, and installing them\n"
                           "for the next HotSync\n";

const std::string kBanner = kName + "\n" + std::string(site::kMakerLine) +
                            "\nThis module fetches palm-format files from\n"
                            "the web, extracting them from zip files, if\n"
                            "necessary, installing them for the next HotSync\n";

const std::string kForm =
    "[ Unnamed File/Zip Download ]\n"
    "UPDATE 3\n"
    "fetchfile.exe\n" +
    std::string(site::kUpdateServer) + "/download/plugins/fetchfile.zip\n" +
    "Update Download Plug-in\n"
    "FILE 2 300 200\n" +
    std::string(site::kUpdateServer) + "/download/docs/pelldoc.zip\n" +
    std::string(kSourceCaption) + "\n" +
    "TEXT 2 150 200\n"
    "pelldoc.prc\n" +
    std::string(kMemberCaption) + "\n";

const std::string kDisplayName = "* " + kName;

}  // namespace

const plugin::PluginTexts& texts() {
  static const plugin::PluginTexts kTexts{kDisplayName, kAbout, kBanner, kForm,
                                          "ERROR: Could not fetch requested file"};
  return kTexts;
}

}  // namespace fetchfile
