// The character entities the HTML converter knows, with their single-byte codes (code page
// 1252 / ISO 8859-1). Searched in order; names include their closing semicolon and are
// compared with exact case.
#pragma once

#include <span>
#include <string_view>

namespace plugin {

struct Entity {
  std::string_view name;        // lower-case name, such as "eacute;"
  unsigned char code;           // its character
  std::string_view upper_name;  // the upper-case partner ("Eacute;"), or empty
  unsigned char upper_code;
};

std::span<const Entity> entity_table();

}  // namespace plugin
