// Installing results for the next HotSync: finding Palm Desktop's users, placing files in a
// user's install folder (or a folder target) and raising the user's install flag.
#pragma once

#include <string>
#include <string_view>

#include "agent/engine/agent.h"

// Fills agent.palm from Palm Desktop's registry values and folder. Returns 0, or -1 (after a
// message box) if no Palm folder is registered; the user list is then empty.
[[nodiscard]] int find_palm_users(Agent& agent);

// The user's name for a user folder name, from users.dat; the folder name if none is found.
std::string user_name_for_folder(Agent& agent, std::string_view folder);

// Where a database named `name` built for `target` goes: the Palm user's install folder or
// the target folder, then the name with every character but ASCII letters and digits made an
// underscore, and ".pdb". With an empty name, the folder itself.
std::string make_output_path(const Agent& agent, std::string_view target, std::string_view name);

// False, after an "! ERROR: " history line, for an empty target: its files would land in the
// root folder. The command that gets false ends the run as stopped.
[[nodiscard]] bool target_given(Agent& agent, std::string_view target);

// Copies every file matching `pattern` into `folder`, replacing files of the same name. With
// `rename`, Palm databases (.pdb, .prc) are named after the database name in their header.
void install_files(Agent& agent, std::string_view folder, std::string_view pattern, bool rename);

// Raises the HotSync install flag of the Palm user named `target`. Returns 0, or -1 if the
// target is no Palm user or the flag could not be set.
[[nodiscard]] int mark_user_for_install(Agent& agent, std::string_view target);
