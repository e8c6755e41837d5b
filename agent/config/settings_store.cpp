// The registry values of the settings, their sizes and the orders they are read and written in.
#include "agent/config/settings_store.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "platform/registry.h"

namespace {

// One stored value: a 4-byte number or a text buffer of `size` bytes.
struct StoredValue {
  std::string_view name;
  int32_t Settings::*number;
  std::string Settings::*text;
  size_t size;
  size_t max_chars;  // the longest text; a text of `size` characters has no zero byte
  bool scrambled;
};

constexpr StoredValue number_value(std::string_view name, int32_t Settings::*member) {
  return {name, member, nullptr, 4, 0, false};
}
constexpr StoredValue text_value(std::string_view name, std::string Settings::*member,
                                 size_t size) {
  return {name, nullptr, member, size, size - 1, false};
}
constexpr StoredValue dialup_value(std::string_view name, std::string Settings::*member) {
  return {name, nullptr, member, kDialupTextSize, kDialupTextSize, true};
}

constexpr StoredValue kTimerOn = number_value("timer_on", &Settings::timer_on);
constexpr StoredValue kTimerHr = number_value("timer_hr", &Settings::timer_hr);
constexpr StoredValue kTimerMin = number_value("timer_min", &Settings::timer_min);
constexpr StoredValue kTimerPm = number_value("timer_pm", &Settings::timer_pm);
constexpr StoredValue kTimerMon = number_value("timer_mon", &Settings::timer_mon);
constexpr StoredValue kTimerTue = number_value("timer_tue", &Settings::timer_tue);
constexpr StoredValue kTimerWed = number_value("timer_wed", &Settings::timer_wed);
constexpr StoredValue kTimerThu = number_value("timer_thu", &Settings::timer_thu);
constexpr StoredValue kTimerFri = number_value("timer_fri", &Settings::timer_fri);
constexpr StoredValue kTimerSat = number_value("timer_sat", &Settings::timer_sat);
constexpr StoredValue kTimerSun = number_value("timer_sun", &Settings::timer_sun);
constexpr StoredValue kOpenMinimized = number_value("open_minimized", &Settings::open_minimized);
constexpr StoredValue kVerboseLog = number_value("verbose_log", &Settings::verbose_log);
constexpr StoredValue kClippingTarget =
    text_value("clipping_target", &Settings::clipping_target, 512);
// The dial-up texts have neutral names. The password is not among them: it is kept in the
// desktop's secret store (DialupPassword), never in the registry.
constexpr StoredValue kPhoneNumber = dialup_value("1835", &Settings::phone_number);
constexpr StoredValue kLoginName = dialup_value("91260", &Settings::login_name);
constexpr StoredValue kAutoDial = number_value("2212", &Settings::auto_dial);
constexpr StoredValue kProxyPort = number_value("proxy_port", &Settings::proxy_port);
constexpr StoredValue kProxyActive = number_value("proxy_active", &Settings::proxy_active);
constexpr StoredValue kProxyAddress = text_value("proxy_address", &Settings::proxy_address, 100);
constexpr StoredValue kHttpTimeout = number_value("http_timeout", &Settings::http_timeout);
constexpr StoredValue kHttpUserAgent =
    text_value("http_user_agent", &Settings::http_user_agent, 256);
constexpr StoredValue kHttpMaxBytes = number_value("http_max_bytes", &Settings::http_max_bytes);
constexpr StoredValue kUnzipMaxBytes = number_value("unzip_max_bytes", &Settings::unzip_max_bytes);

constexpr std::array kLoadOrder = {
    &kTimerOn,     &kTimerHr,       &kTimerMin,     &kTimerPm,        &kTimerMon,
    &kTimerTue,    &kTimerWed,      &kTimerThu,     &kTimerFri,       &kTimerSat,
    &kTimerSun,    &kOpenMinimized, &kVerboseLog,   &kClippingTarget, &kPhoneNumber,
    &kLoginName,   &kAutoDial,      &kProxyPort,    &kProxyActive,    &kProxyAddress,
    &kHttpTimeout, &kHttpUserAgent, &kHttpMaxBytes, &kUnzipMaxBytes};

constexpr std::array kSaveOrder = {
    &kTimerOn,     &kTimerHr,       &kTimerMin,     &kTimerPm,        &kTimerMon,
    &kTimerTue,    &kTimerWed,      &kTimerThu,     &kTimerFri,       &kTimerSat,
    &kTimerSun,    &kOpenMinimized, &kVerboseLog,   &kClippingTarget, &kPhoneNumber,
    &kLoginName,   &kAutoDial,      &kProxyPort,    &kProxyAddress,   &kProxyActive,
    &kHttpTimeout, &kHttpUserAgent, &kHttpMaxBytes, &kUnzipMaxBytes};

std::string value_path(const StoredValue& value) {
  return std::string(kSettingsKey) + std::string(value.name);
}

void load_value(const StoredValue& value, Settings& settings) {
  if (value.number) {
    uint32_t number = static_cast<uint32_t>(settings.*value.number);
    if (platform::read_setting(value_path(value), number) == 0) {
      settings.*value.number = static_cast<int32_t>(number);
    }
    return;
  }
  // The buffer holds the current text, so that a shorter value changes only its own bytes,
  // and one byte more than the value for the terminator of a text that fills it.
  std::string& text = settings.*value.text;
  std::string buffer(value.size + 1, '\0');
  text.copy(buffer.data(), std::min(text.size(), value.size));
  if (platform::read_setting(value_path(value), buffer.data(), value.size) != 0) return;
  if (value.scrambled) scramble_text(buffer.data(), value.size);
  text = buffer.c_str();
}

bool save_value(const StoredValue& value, const Settings& settings) {
  if (value.number) {
    int32_t number = settings.*value.number;
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(number >> (8 * i));
    return platform::write_setting(value_path(value), bytes, 4, platform::REG_BINARY) == 0;
  }
  // The text, a zero byte and zeros to the end; a text that fills the value has no zero byte.
  std::string buffer(value.size, '\0');
  (settings.*value.text).copy(buffer.data(), value.max_chars);
  if (value.scrambled) scramble_text(buffer.data(), value.size);
  return platform::write_setting(value_path(value), buffer.data(), value.size,
                                 platform::REG_BINARY) == 0;
}

}  // namespace

void scramble_text(char* text, size_t size) {
  for (size_t i = 0; i < size && text[i] != '\0'; ++i) {
    text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^ kScrambleMask);
  }
}

void load_settings(Settings& settings) {
  for (const StoredValue* value : kLoadOrder) load_value(*value, settings);
}

bool save_settings(const Settings& settings) {
  // A value that fails does not keep the others from being written.
  bool saved = true;
  for (const StoredValue* value : kSaveOrder) saved = save_value(*value, settings) && saved;
  return saved;
}
