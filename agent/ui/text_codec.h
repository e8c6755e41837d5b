// The agent's texts (history lines, task names, settings) are bytes: UTF-8 where a text is
// valid UTF-8, otherwise the Windows-1252 code page of stored tasks and plug-in output. These
// two functions carry them into and out of the window's controls.
#pragma once

#include <QString>
#include <string>
#include <string_view>

QString from_agent_text(std::string_view text);

// UTF-8 of `text`, cut to at most `max_bytes` bytes without splitting a character.
std::string to_agent_text(const QString& text, size_t max_bytes = std::string::npos);
