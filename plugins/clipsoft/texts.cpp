// The software-site and homepage clippers' texts and default forms, with the maker's texts
// from the runtime.
#include <string>

#include "plugins/clipsoft/settings.h"
#include "plugins/clipsoft/site.h"
#include "plugins/runtime/default_form.h"
#include "plugins/runtime/maker.h"

namespace clipsoft {
namespace {

const std::string kCopyright(plugin::maker::kCopyrightLine);
const std::string kErrorLine = "ERROR: Could not fetch requested page";

// The first check box and the first radio option are the captions read_settings looks for in
// params.in. "Include Title in Page" starts checked, matching Settings' default options {0, 0, 1},
// and the radio starts at 0, Lectiva.
std::string form(std::string_view task_name, std::string_view program_file,
                 std::string_view update_caption) {
  return plugin::DefaultForm(task_name, program_file, update_caption)
      .check_boxes(
          {{kFirstOption, false}, {"Add Time to Name", false}, {"Include Title in Page", true}},
          "Options")
      .radio({kFormatOption, "Generic Doc"}, 0, "Output Format")
      .str();
}

// The line breaks are part of the text; for example, description("Software", ...) begins "\nThis
// module formats Software news and\n". The tests compare these bytes after converting them to
// CRLF.
std::string description(std::string_view news, std::string_view site) {
  return "\nThis module formats " + std::string(news) + " news and\ninformation from the " +
         std::string(site) +
         " web site,\nconverting it into a doc file for viewing\non the Palm.\n";
}

}  // namespace

// Each string is a function-local static built on the first call; the banner is the about text
// without its version line.
const plugin::PluginTexts& soft_texts() {
  static const std::string host(kSoftHost);
  static const std::string display_name = "PalmGear (" + host + ")";
  static const std::string title = "PalmGear Homepage Clipper Module\n";
  static const std::string about = title + "Version 0.90, September 29, 2000\n" + kCopyright +
                                   description("Software", "PalmGear");
  static const std::string banner = title + kCopyright + description("Software", "PalmGear");
  static const std::string default_form =
      form("PalmGear Homepage (" + host + ")", "clipsoft.exe", "Update PalmGear Plug-in");
  static const plugin::PluginTexts texts{display_name, about, banner, default_form, kErrorLine};
  return texts;
}

// Same shape as soft_texts, but the host comes from the runtime, and the version line has no comma
// after the version number, which the test holds byte for byte.
const plugin::PluginTexts& home_texts() {
  static const std::string host(plugin::maker::kWebHost);
  static const std::string display_name = "Quorvex (" + host + ")";
  static const std::string title = "Quorvex Homepage Clipper Module\n";
  static const std::string about =
      title + "Version 0.90 September 29, 2000\n" + kCopyright + description("Product", "Quorvex");
  static const std::string banner = title + kCopyright + description("Product", "Quorvex");
  static const std::string default_form =
      form("Quorvex Homepage (" + host + ")", "cliphome.exe", "Update Quorvex Plug-in");
  static const plugin::PluginTexts texts{display_name, about, banner, default_form, kErrorLine};
  return texts;
}

}  // namespace clipsoft
