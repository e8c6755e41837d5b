// Web addresses as the agent shows and fetches them: which addresses are fetched rather
// than copied, and the form an address takes in the history, without its password.
#pragma once

#include <string>
#include <string_view>

// True for an address that begins with "http:" or "https:" (letter case ignored).
bool is_web_address(std::string_view address);

// The address with the password of a "user:password@" part replaced by "***"; every other
// address unchanged.
std::string address_for_history(std::string_view address);
