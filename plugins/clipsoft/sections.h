// The sections each site's page is cut into, and the texts written around them.
#pragma once

#include <cstdio>
#include <string_view>

#include "plugins/clipsoft/site.h"

namespace clipsoft {

// Doc markup of the sections: headers without a font, the opener with a blank after ALIGN=.
inline constexpr plugin::DocTexts kSectionMarkupTexts{
    "<HRULE>", "<HEADER STYLE=UNDERLINED ALIGN= CENTER TEXT=\"",
    "\">",     "\">\r\n<HEADER STYLE=UNDERLINED ALIGN=CENTER TEXT=\"",
    20,        std::nullopt};

// A rule on a line of its own in plain Doc text.
inline constexpr std::string_view kRuleLine =
    "\r\n     \x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\r\n";
static_assert(kRuleLine.substr(2) == plugin::kPlainRule);

// A section heading of the software site: with Doc markup a rule, a bookmark and a header;
// in plain text a rule line, the bookmark mark 0x8D and the heading in capitals.
struct Heading {
  std::string_view bookmark;
  std::string_view text;
  std::string_view capitals;
};
inline constexpr Heading kNewSoftware{"New Software", "New Software", "NEW SOFTWARE"};

void write_heading(std::FILE* out, const Heading& heading, Format format);

void soft_sections(plugin::PageStream& page, std::FILE* out, Format format);
void home_sections(plugin::PageStream& page, std::FILE* out, Format format);

}  // namespace clipsoft
