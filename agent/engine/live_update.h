// Live Update: replaces a plug-in with a newer version fetched from the update source its
// form names (a URL or a file path; an archive if it ends in ".zip"). The new file takes the
// old one's place in one step, the old one stays as plugins/<name>.old, and the history
// names what was installed with its SHA-256.
#pragma once

#include <span>
#include <string>

#include "agent/engine/agent.h"

// Texts of the message boxes that end an update.
inline constexpr const char* kUpdateFailedCaption = "No update available";
inline constexpr const char* kCantFetchUpdate = "Can't fetch update file";
inline constexpr const char* kCantFindUpdate = "Can't find update file in zip";
inline constexpr const char* kUpdatedCaption = "Plug-in Updated";
inline constexpr const char* kUpdateInstalled = "Update Installed";

// Updates from an UPDATE group's fields as they stand: the plug-in's file name in `plugins`,
// then the update source. Ends with one message box; true if the plug-in was replaced.
bool live_update(Agent& agent, std::span<const std::string> update_fields);

// The SHA-256 of the file at `path` in lower-case hex; empty if it can't be read.
std::string file_sha256(const std::string& path);
