// The software site and the maker's homepage, and everything the two clippers do
// differently: one table row per site. The software site's host and page path are written
// here and nowhere else; the maker's host comes from the runtime.
#pragma once

#include <cstdio>
#include <string_view>

#include "plugins/runtime/dispatch.h"
#include "plugins/runtime/html_to_doc.h"
#include "plugins/runtime/page_stream.h"

namespace clipsoft {

inline constexpr std::string_view kSoftHost = "www.palmgear.com";
inline constexpr std::string_view kSoftPagePath = "/";
inline constexpr std::string_view kHomePagePath = "/softhome.htm";

// The two output formats, as indexes of the texts that differ between them.
enum Format { kLectiva = 0, kGenericDoc = 1 };

// Converts the site's sections from the page's current position.
using Sections = void (*)(plugin::PageStream& page, std::FILE* out, Format format);

struct Heading;

struct Site {
  const plugin::PluginTexts& (*texts)();
  std::string_view host;
  std::string_view page_path;
  std::string_view default_name;  // the database name (the form has no field for it)
  std::string_view title_opener[2];
  std::string_view title_closer[2];
  const Heading* first_heading;           // written after the title's closer, or none
  std::string_view bookmark_declaration;  // ends a Generic Doc text
  const plugin::ConverterRules& rules;
  Sections sections;
};

const plugin::PluginTexts& soft_texts();
const plugin::PluginTexts& home_texts();

extern const Site kSoftSite;
extern const Site kHomeSite;

// Runs the plug-in of `site` for the switch in argv[1].
int run(int argc, char** argv, const Site& site);

}  // namespace clipsoft
