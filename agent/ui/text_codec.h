// The agent's texts (history lines, task names, settings) are single bytes in the
// Windows-1252 code page, as the stored tasks and the plug-ins write them. These two
// functions carry them into and out of the window's controls.
#pragma once

#include <QString>
#include <string>
#include <string_view>

QString from_agent_text(std::string_view text);

// `text` in Windows-1252, at most `max_chars` characters; a character the code page lacks
// becomes "?".
std::string to_agent_text(const QString& text, size_t max_chars = std::string::npos);
