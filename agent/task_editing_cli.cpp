// The command line's task editing: the catalogue, add, show, set, clone and delete.
#include "agent/task_editing_cli.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "agent/command_line.h"
#include "agent/config/form_values.h"
#include "agent/config/settings_store.h"
#include "agent/engine/agent.h"
#include "agent/engine/plugin_catalogue.h"
#include "agent/engine/task_editing.h"
#include "agent/engine/task_store.h"

using form_syntax::Keyword;

namespace {

// A change that can't be made, said as a bad command line is: nothing was changed.
constexpr int kExitRefused = kExitUsage;
constexpr int kExitFailed = kExitFailure;

// Editing shows no history; a plug-in's failure to start is a message box, said on standard
// error as "caption: text".
class EditingFrontEnd : public FrontEnd {
 public:
  void append_history(const std::string& text) override {
    if (!text.empty()) std::fprintf(stderr, "%s\n", text.c_str());
  }
  void set_status(const std::string&) override {}
  void pump_messages(int) override {}
  void message_box(const std::string& caption, const std::string& text) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
};

int refuse(const std::string& why) {
  std::fprintf(stderr, "Pelliver: %s\n", why.c_str());
  return kExitRefused;
}

// The task the command line names; false (said on standard error) if there is no such task.
bool existing_task(const CommandLine& line, int& position) {
  position = line.task_number;
  if (!task_exists(position)) {
    refuse("there is no task " + std::to_string(position));
    return false;
  }
  return true;
}

void print_line(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

void show_group(const FormGroup& group) {
  switch (group.keyword()) {
    case Keyword::kUpdate:
      for (size_t i = 0; i < group.texts.size(); ++i) {
        std::string_view label = update_field_label(i);
        print_line((label.empty() ? "Update field " + std::to_string(i + 1) : std::string(label)) +
                   ": " + group.texts[i]);
      }
      return;
    case Keyword::kNumber:
    case Keyword::kText:
    case Keyword::kFile:
      print_line(group.caption + ": " + group.value);
      return;
    case Keyword::kTextArea:
      print_line(group.caption + ":");
      for (const std::string& line : group.texts) print_line("  " + line);
      return;
    case Keyword::kCheckBox:
      print_line(group.caption + ":");
      for (size_t box = 0; box < group.texts.size(); ++box)
        print_line(std::string(group.checked[box] ? "  [x] " : "  [ ] ") + group.texts[box]);
      return;
    case Keyword::kRadio:
    case Keyword::kDropDown:
    case Keyword::kListBox:
      print_line(group.caption + ":");
      for (size_t i = 0; i < group.texts.size(); ++i)
        print_line(std::string(static_cast<int>(i) == group.selected ? "  (*) " : "  ( ) ") +
                   group.texts[i]);
      return;
    case Keyword::kUnknown:
      print_line(group.caption);
      return;
  }
}

// Applies one FIELD=VALUE to the task; false (said on standard error) if it can't.
bool apply(EditedTask& task, const std::string& assignment) {
  const size_t equals = assignment.find('=');
  if (equals == std::string::npos) {
    refuse("'" + assignment + "' is no FIELD=VALUE");
    return false;
  }
  const std::string field = assignment.substr(0, equals);
  const std::string value = assignment.substr(equals + 1);
  std::string* text = field == "Task Name" ? &task.form.name
                      : field == "Target"  ? &task.target
                                           : nullptr;
  if (!text) {
    std::string error;
    if (set_form_value(task.form, field, value, error)) return true;
    refuse(error);
    return false;
  }
  if (value.find_first_of("\r\n") != std::string::npos) {
    refuse("'" + field + "' takes a single line");
    return false;
  }
  if (value.size() > form_syntax::kMaxLineLength) {
    refuse("'" + field + "' takes at most " + std::to_string(form_syntax::kMaxLineLength) +
           " characters");
    return false;
  }
  *text = value;
  return true;
}

struct EditingAgent {
  EditingFrontEnd front;
  Agent agent{front};
  EditingAgent() { load_settings(agent.settings); }
};

}  // namespace

int edit_list_plugins(const CommandLine&) {
  EditingAgent editing;
  for (const CatalogueEntry& entry : scan_plugins(editing.agent)) {
    std::string line = entry.file_name;
    if (entry.display_name) line += "  " + *entry.display_name;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    print_line(line);
  }
  return 0;
}

int edit_add_task(const CommandLine& line) {
  const std::vector<std::string>& operands = line.operands;
  EditingAgent editing;
  const std::string target =
      operands.size() > 1 ? operands[1] : editing.agent.settings.clipping_target;
  const int position = add_task(editing.agent, operands[0], target);
  if (position < 0) return kExitFailed;
  print_line(std::to_string(position));
  return 0;
}

int edit_show_task(const CommandLine& line) {
  int position = 0;
  if (!existing_task(line, position)) return kExitRefused;
  EditedTask task;
  if (!load_task(position, task)) return refuse("can't read task " + std::to_string(position));
  print_line("Task Name: " + task.form.name);
  print_line("Target: " + task.target);
  print_line("Plug-in: " + task.plugin);
  for (const FormGroup& group : task.form.groups) show_group(group);
  return 0;
}

int edit_set_task(const CommandLine& line) {
  int position = 0;
  if (!existing_task(line, position)) return kExitRefused;
  EditingAgent editing;
  EditedTask task;
  if (!load_task(position, task)) return refuse("can't read task " + std::to_string(position));
  for (size_t i = 1; i < line.operands.size(); ++i) {
    if (!apply(task, line.operands[i])) return kExitRefused;
  }
  if (!save_edited_task(editing.agent, position, task)) return kExitFailed;
  // As the window does at its close: the saved target is remembered for the next new task.
  save_settings(editing.agent.settings);
  return 0;
}

int edit_clone_task(const CommandLine& line) {
  int position = 0;
  if (!existing_task(line, position)) return kExitRefused;
  if (clone_task(position) != 0) {
    std::fputs("Pelliver: can't rewrite settings.dat\n", stderr);
    return kExitFailed;
  }
  print_line(std::to_string(position + 1));
  return 0;
}

int edit_delete_task(const CommandLine& line) {
  int position = 0;
  if (!existing_task(line, position)) return kExitRefused;
  if (delete_task(position) != 0) {
    std::fputs("Pelliver: can't rewrite settings.dat\n", stderr);
    return kExitFailed;
  }
  return 0;
}
