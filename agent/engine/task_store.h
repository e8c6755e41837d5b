// The task store: the user's tasks as records of lines in `settings.dat`. A task is known
// only by its position in the file, counted from 0. Every change writes a whole new file,
// `settings.bak`, forces it to disk and renames it over `settings.dat` in one step, so the
// store is never missing or half-written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "agent/engine/agent.h"
#include "platform/text_file.h"

// The store's file names, relative to the base folder.
inline constexpr const char* kSettingsFile = "settings.dat";
inline constexpr const char* kSettingsBackup = "settings.bak";

// The task list entries in file order: "0.  name", "12. name", "123.name".
std::vector<std::string> load_task_list();

// The target of every task (the last of its target lines), in file order.
std::vector<std::string> load_task_targets();

// Reads the record at the reader's position (its TASK line and the lines it counts) and
// writes each line unchanged to `destination` if one is given; otherwise only skips it.
void copy_task_record(platform::TextReader& source, platform::TextWriter* destination);

// One record read by its TASK count, and whether that count agrees with the USERS and
// CONFIG counts inside it. Readers that count by those (the task list) and readers that count
// by the TASK line (running, copying) only reach the same record at a position if every
// record before it is intact.
struct StoredRecord {
  std::vector<std::string> lines;  // the TASK line and the lines it counts, as read
  bool intact = false;
  // The plug-in's file name (the TASK line's third word) and the last target line (without
  // its line end).
  std::string plugin() const;
  std::string target() const;
  // The CONFIG block's lines; only for an intact record.
  std::vector<std::string> config_block() const;
};
// Reads the record at the reader's position; no lines at the end of the file.
StoredRecord read_task_record(platform::TextReader& source);

// The history line for a record that can't be trusted.
std::string damaged_store_line(int position);

// Appends a task built from the plug-in's default form ("-p") with `target`. Returns the new
// record's position, or -1 if nothing was added (a new file that can't be written is said in
// a message box, as a failed rename is).
[[nodiscard]] int add_task(Agent& agent, std::string_view plugin, std::string_view target);

// Removes the record at `position`. 0, or -1 if there is no such record, the files can't be
// opened or the new file can't be written and put in place; settings.dat is then unchanged.
// Nothing is reported.
[[nodiscard]] int delete_task(int position);

// Inserts a copy of the record at `position` right after it. 0, or -1 as for delete.
[[nodiscard]] int clone_task(int position);

// Replaces the record at `position` with an edited task. Returns true when the task counts
// as saved: not when there is no record at `position` or settings.bak can't be created or
// written (a message box says so).
[[nodiscard]] bool save_task(Agent& agent, int position, std::string_view plugin,
                             std::string_view target, std::string_view name,
                             const std::vector<std::string>& form_lines);

// Reads one line of settings.dat as every reader of the store does: a line of up to 299
// characters whole, with its line end; a longer line in pieces of 299, each counting as a
// line.
bool read_store_piece(platform::TextReader& reader, std::string& piece);

// Whether settings.dat holds a record at `position`.
bool task_exists(int position);

// The decimal number after the first word of a count line ("TASK 9 x", "USERS 1"); 0 if none.
// Numbers beyond the range of int are taken as its nearest end.
int parse_count(std::string_view line);

// How many lines a reader with the agent's line buffer sees for one written line.
int stored_line_count(std::string_view line);
