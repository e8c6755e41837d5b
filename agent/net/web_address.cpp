// Recognising web addresses and hiding their passwords.
#include "agent/net/web_address.h"

#include "platform/ascii.h"

bool is_web_address(std::string_view address) {
  return platform::ascii_istarts_with(address, "http:") ||
         platform::ascii_istarts_with(address, "https:");
}

std::string address_for_history(std::string_view address) {
  size_t scheme_end = address.find("://");
  size_t start = scheme_end == std::string_view::npos ? 0 : scheme_end + 3;
  size_t authority_end = address.find_first_of("/?#", start);
  if (authority_end == std::string_view::npos) authority_end = address.size();
  std::string_view authority = address.substr(start, authority_end - start);
  size_t at = authority.rfind('@');
  if (at == std::string_view::npos) return std::string(address);
  size_t colon = authority.substr(0, at).find(':');
  if (colon == std::string_view::npos) return std::string(address);
  return std::string(address.substr(0, start + colon + 1)) + "***" +
         std::string(address.substr(start + at));
}
