// The two passes of the quote and auction clippers: "-s" asks the agent for the site's page
// for the query, "-r0" converts it and asks for the Doc (or, for quotes, the folio).
#pragma once

#include <string>
#include <string_view>

#include "plugins/clipstock/settings.h"
#include "plugins/clipstock/site.h"

namespace clipstock {

// The query as it goes into the address: every blank, control character and byte above 127
// becomes "+".
std::string encode_query(std::string_view query);

// Each writes its pass's status.out; false if a work file could not be written.
[[nodiscard]] bool fetch_page(const Site& site, const Settings& settings);
[[nodiscard]] bool clip_page(const Site& site, Settings& settings);

// Builds the folio source `folio_file` from the converted quote table `doc_text_file`. A
// missing `doc_text_file` writes nothing and returns true; false if writing failed.
[[nodiscard]] bool write_folio_source(std::string_view doc_text_file, std::string_view folio_file);

}  // namespace clipstock
