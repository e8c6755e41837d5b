// The HTTP fetcher: one URL into one file with a single HTTP/1.0 GET, directly or through
// the proxy of the settings. No redirects, no chunked bodies, no keep-alive. Progress goes
// to the status line after every received block, which also keeps the front end alive.
#pragma once

#include <string_view>

#include "agent/config/settings.h"
#include "agent/front/front_end.h"
#include "agent/net/net_context.h"

// Results of a fetch.
inline constexpr int kFetchDone = 0;          // the exchange took place; the file exists
inline constexpr int kFetchUnreachable = -1;  // name not found, or no connection
inline constexpr int kFetchFailed = 5;        // no file or socket, the body broke off,
                                              // or the disk refused it

// Fetches `url` into `file`. A status other than 200 or 206, or a connection closed before
// the header ended, leaves the file empty with result 0. A body that ends before the length
// the server announced, a wait for data longer than the time-out, or a file that can't be
// written (a full disk) removes the file and gives kFetchFailed after a "! WARNING: " line.
[[nodiscard]] int http_fetch(FrontEnd& front, const Settings& settings, std::string_view url,
                             std::string_view file);

// http_fetch, and when the network can't be reached and automatic dialling is on, a dial
// and one more fetch if it connected.
[[nodiscard]] int fetch_with_dialing(NetContext net, std::string_view url, std::string_view file);
