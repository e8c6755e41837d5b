// The web fetcher: one http:// or https:// address into one file, directly or through the
// proxy of the settings, following up to five redirects, with the server's certificate
// checked. Progress goes to the status line as the body arrives; every wait also handles the
// front end's input, so that Stop ends a fetch at once.
#pragma once

#include <string_view>

#include "agent/config/settings.h"
#include "agent/front/front_end.h"
#include "agent/net/net_context.h"

// Results of a fetch.
inline constexpr int kFetchDone = 0;          // the server sent the whole file
inline constexpr int kFetchUnreachable = -1;  // name not found, or no connection
inline constexpr int kFetchFailed = 5;        // no file, or the exchange failed: no file is left

// Fetches `url` into `file`. An address without "http://" or "https://" is taken as http.
// Gives kFetchDone only for a 2xx answer whose body arrived whole and is on disk. Every other
// outcome removes the file: a host that can't be found or reached gives kFetchUnreachable
// (with its "! ERROR: " line unless automatic dialling is on); a refused status, too many
// redirects, a certificate that can't be trusted, a broken-off or over-long body, a wait for
// data longer than the time-out or a file that can't be written gives kFetchFailed after a
// "! WARNING: " line. When `*stop_requested` turns true at a wait, the fetch ends at once with
// kFetchFailed and no line.
[[nodiscard]] int http_fetch(FrontEnd& front, const Settings& settings, std::string_view url,
                             std::string_view file, const bool* stop_requested = nullptr);

// http_fetch, and when the network can't be reached and automatic dialling is on, a dial
// and one more fetch if it connected.
[[nodiscard]] int fetch_with_dialing(NetContext net, std::string_view url, std::string_view file);
