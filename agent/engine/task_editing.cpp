// Reading one record for its editors and saving it back through the task store.
#include "agent/engine/task_editing.h"

#include <vector>

#include "agent/engine/task_store.h"
#include "platform/text_file.h"

namespace {

// The third blank-delimited word of a TASK line: "TASK 25 convsheet.exe".
std::string third_word(std::string_view line) {
  size_t at = 0;
  std::string_view word;
  for (int i = 0; i < 3; ++i) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) return "";
    const size_t end = std::min(line.find_first_of(" \t", at), line.size());
    word = line.substr(at, end - at);
    at = end;
  }
  return std::string(word);
}

}  // namespace

bool load_task(int position, EditedTask& task) {
  task = EditedTask{};
  if (!task_exists(position)) return false;
  platform::TextReader store(kSettingsFile);
  if (!store.is_open()) return false;
  for (int i = 0; i < position; ++i) copy_task_record(store, nullptr);
  std::string line;
  if (!read_store_piece(store, line)) return false;
  task.plugin = third_word(platform::strip_line_end(std::string_view(line)));
  read_store_piece(store, line);
  const int targets = parse_count(line);
  for (int i = 0; i < targets && read_store_piece(store, line); ++i) {
    task.target = platform::strip_line_end(std::string_view(line));
  }
  read_store_piece(store, line);
  const int block_lines = parse_count(line);
  // The block ends where its count says: a group counting more lines reads them as empty.
  std::vector<std::string> block;
  for (int i = 0; i < block_lines && read_store_piece(store, line); ++i) {
    block.emplace_back(platform::strip_line_end(std::string_view(line)));
  }
  task.form = read_form(block);
  return true;
}

bool save_edited_task(Agent& agent, int position, const EditedTask& task) {
  form_syntax::Lines lines;
  (void)write_form(task.form, lines);
  if (!save_task(agent, position, task.plugin, task.target, task.form.name, lines)) return false;
  agent.settings.clipping_target = task.target.substr(0, form_syntax::kMaxLineLength);
  return true;
}
