// The agent's settings: one variable per stored value, each with its built-in default.
// They are read once at start-up and written back once when the window program closes
// (settings_store.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The dial-up texts take at most 50 characters each.
inline constexpr size_t kDialupTextSize = 50;
// Fetches give up after this many seconds without progress when the setting is below 1.
inline constexpr int32_t kDefaultHttpTimeout = 60;
// The User-Agent text a fetch sends unless the setting says otherwise.
inline constexpr const char* kDefaultHttpUserAgent =
    "Mozilla/4.0 (compatible; MSIE 5.0; Windows 98)";
// A body longer than this many bytes ends the fetch as failed when the setting is below 1.
inline constexpr int32_t kDefaultHttpMaxBytes = 512 * 1024 * 1024;
// UNZIP refuses an archive that lists more bytes than this when the setting is below 1.
inline constexpr int32_t kDefaultUnzipMaxBytes = 1 << 30;

struct Settings {
  // Daily timer.
  int32_t timer_on = 1;
  int32_t timer_hr = 12;  // 1 to 12
  int32_t timer_min = 0;
  int32_t timer_pm = 0;  // 0: AM
  int32_t timer_sun = 1, timer_mon = 1, timer_tue = 1, timer_wed = 1, timer_thu = 1, timer_fri = 1,
          timer_sat = 1;

  int32_t open_minimized = 0;
  int32_t verbose_log = 0;
  std::string clipping_target;  // the target of every new task (at most 511 characters)

  // Dial-up connection; kept plain in memory. The password is no setting of the registry:
  // the agent keeps it in the desktop's secret store (Agent::dialup_password).
  std::string phone_number;
  std::string login_name;
  int32_t auto_dial = 0;  // dial when the network can't be reached

  int32_t proxy_active = 0;
  std::string proxy_address;  // at most 99 characters
  int32_t proxy_port = 0;

  // Seconds a fetch waits for a connection and for each piece of data (below 1: the default).
  int32_t http_timeout = kDefaultHttpTimeout;
  // The User-Agent a fetch sends (at most 255 characters).
  std::string http_user_agent = kDefaultHttpUserAgent;
  // The longest body a fetch accepts, in bytes (below 1: the default).
  int32_t http_max_bytes = kDefaultHttpMaxBytes;

  // The most bytes an archive may list for its members before UNZIP unpacks it (below 1: the
  // default).
  int32_t unzip_max_bytes = kDefaultUnzipMaxBytes;
};
