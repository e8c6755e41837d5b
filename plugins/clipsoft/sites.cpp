// The two sites' rows.
#include "plugins/clipsoft/converter_rules.h"
#include "plugins/clipsoft/sections.h"
#include "plugins/clipsoft/site.h"
#include "plugins/runtime/maker.h"

namespace clipsoft {

// With Lectiva the title becomes a header on a fresh line; with Generic Doc it is a plain line.
// Either way the new-software heading follows the closer, but only when the title is included.
const Site kSoftSite{
    .texts = soft_texts,
    .host = kSoftHost,
    .page_path = kSoftPagePath,
    .default_name = "New on PalmGear",
    .title_opener = {"\r\n<HEADER ALIGN=CENTER STYLE=UNDERLINED FONT=1 TEXT=\"", "\r\n"},
    .title_closer = {"\">\r\n", ""},
    .first_heading = &kNewSoftware,
    .bookmark_declaration = "<\x8D>\r\n",
    .rules = kConverterRules,
    .sections = soft_sections,
};

// Unlike the software site, the Lectiva opener has no leading line break, the Generic Doc closer
// ends the title's line, no heading follows the title, and the bookmark declaration ends without a
// line break.
const Site kHomeSite{
    .texts = home_texts,
    .host = plugin::maker::kWebHost,
    .page_path = kHomePagePath,
    .default_name = "Quorvex News",
    .title_opener = {"<HEADER ALIGN=CENTER STYLE=UNDERLINED FONT=1 TEXT=\"", "\r\n"},
    .title_closer = {"\">\r\n", "\r\n"},
    .first_heading = nullptr,
    .bookmark_declaration = "<\x8D>",
    .rules = kHomeConverterRules,
    .sections = home_sections,
};

}  // namespace clipsoft
