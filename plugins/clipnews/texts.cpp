// The news clipper's texts and default form, with the maker's line from the runtime and the
// host from the site's one place.
#include "plugins/clipnews/texts.h"

#include <string>
#include <vector>

#include "plugins/clipnews/categories.h"
#include "plugins/clipnews/site.h"
#include "plugins/runtime/default_form.h"
#include "plugins/runtime/maker.h"

namespace clipnews {
namespace {

const std::string kHost(site::kHost);
const std::string kCopyright(plugin::maker::kCopyrightLine);
const std::string kDescription = "\nThis module intelligently formats web pages\nfrom " + kHost +
                                 ", converting them to a doc\nfile for viewing on the Palm.\n";

const std::string kAbout =
    "CNN News Clipper Module\nVersion 1.01, November 15, 2000\n" + kCopyright + kDescription;
const std::string kBanner = "CNN News Clipper Module\n" + kCopyright + kDescription;
const std::string kDisplayName = "CNN News (" + kHost + ")";

// A check box's text doubles an ampersand, which would otherwise mark a shortcut key.
std::string box_text(std::string_view name) {
  std::string text;
  for (char c : name) {
    if (c == '&') text += '&';
    text += c;
  }
  return text;
}

std::string default_form() {
  static_assert(kCategories.size() == 15);
  std::vector<std::string> names;
  for (const Category& category : kCategories) names.push_back(box_text(category.name));
  // The first category is chosen, the others not.
  std::initializer_list<plugin::Box> boxes{
      {names[0], true},   {names[1], false},  {names[2], false},  {names[3], false},
      {names[4], false},  {names[5], false},  {names[6], false},  {names[7], false},
      {names[8], false},  {names[9], false},  {names[10], false}, {names[11], false},
      {names[12], false}, {names[13], false}, {names[14], false}};
  return plugin::DefaultForm(kDisplayName, "clipnews.exe", "Update News Plug-in")
      .check_boxes(boxes, "Categories (40k each)")
      .check_boxes({{kSuffixOption, false}, {"Add Time to Name", false}}, "Options")
      .radio({kFormatOption, "Generic Doc"}, 0, "Output Format")
      .str();
}

const std::string kForm = default_form();

}  // namespace

const plugin::PluginTexts& texts() {
  static const plugin::PluginTexts kTexts{kDisplayName, kAbout, kBanner, kForm,
                                          "ERROR: Could not fetch requested page"};
  return kTexts;
}

}  // namespace clipnews
