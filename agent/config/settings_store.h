// Reading the settings from the registry at start-up and writing them back when the window
// program closes: one registry value per setting under one key, each with a fixed size.
#pragma once

#include <string_view>

#include "agent/config/settings.h"

// The key that holds the settings, with the backslash that precedes a value name.
inline constexpr std::string_view kSettingsKey = "Software\\Quorvex Software\\Pelliver\\v1.0\\";

// Reads every stored value into `settings`; a value that can't be read (missing, or larger
// than its setting) keeps what `settings` held. The dial-up texts are unscrambled.
void load_settings(Settings& settings);

// Writes every value with its full size, the dial-up texts scrambled. `settings` is not
// changed. Failures are not reported; false says that a value could not be written, its
// change then lost.
[[nodiscard]] bool save_settings(const Settings& settings);

// The dial-up texts are stored with each byte up to the first zero byte exclusive-or this
// mask; the same walk undoes it. No ASCII character equals it, and it never occurs in UTF-8.
inline constexpr unsigned char kScrambleMask = 0xF7;
void scramble_text(char* text, size_t size);
