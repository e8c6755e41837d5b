// Pass "-s": the site's page for the query, with the query made safe for the address.
#include "plugins/clipstock/steps.h"
#include "plugins/runtime/script.h"

namespace clipstock {

std::string encode_query(std::string_view query) {
  std::string encoded(query);
  for (char& c : encoded) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte >= 127) c = '+';
  }
  return encoded;
}

bool fetch_page(const Site& site, const Settings& s) {
  std::string address = "http://" + std::string(site.host) + std::string(site.address_path) +
                        encode_query(s.query) + std::string(site.address_tail);
  plugin::Script script;
  return script.http(address, "clipin.tmp").message("Analyzing Page...").next_pass().write();
}

}  // namespace clipstock
