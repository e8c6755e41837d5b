// The headless front end and its command line.
#include "agent/headless_runner.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "agent/config/settings_store.h"
#include "agent/engine/agent.h"
#include "agent/engine/hotsync.h"
#include "agent/engine/task_runner.h"
#include "agent/engine/task_store.h"
#include "agent/net/dial_up.h"
#include "platform/locale_time.h"

namespace {

volatile sig_atomic_t interrupted = 0;

void on_interrupt(int) {
  interrupted = 1;
  // A second Ctrl-C ends the program at once.
  signal(SIGINT, SIG_DFL);
}

class HeadlessFrontEnd : public FrontEnd {
 public:
  void attach(Agent* agent) { agent_ = agent; }

  void append_history(const std::string& text) override {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  void set_status(const std::string&) override { pump_messages(0); }
  void pump_messages(int milliseconds) override {
    const int step = 20;
    for (int waited = 0;; waited += step) {
      if (interrupted && agent_) agent_->stop_requested = true;
      if (waited >= milliseconds) break;
      usleep(step * 1000);
    }
  }
  void message_box(const std::string& caption, const std::string& text) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }

 private:
  Agent* agent_ = nullptr;
};

const char kUsage[] =
    "Usage: Pelliver [--list | --run N | --run-all]\n"
    "Runs Pelliver's tasks without a window, in the current folder (the base folder).\n"
    "  --list      print the task list\n"
    "  --run N     run task N (counted from 0)\n"
    "  --run-all   run every task in turn\n"
    "  --help      show this help\n"
    "  --version   show the version\n"
    "The history goes to standard output; Ctrl-C stops the running task.\n"
    "Exit status: 0 when every task run closed with \"Task Complete\".\n";

bool parse_position(const char* text, int& position) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 1000000) return false;
  position = static_cast<int>(value);
  return true;
}

}  // namespace

int run_headless(int argc, char** argv) {
  std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (command == "--version") {
    std::puts("Pelliver " PELLIVER_VERSION);
    return 0;
  }
  int only_position = -1;
  bool known = (command == "--list" || command == "--run-all") && argc == 2;
  if (command == "--run") known = argc == 3 && parse_position(argv[2], only_position);
  if (!known) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  platform::use_user_locale_for_time();
  HeadlessFrontEnd front;
  Agent agent(front);
  front.attach(&agent);
  // The settings are read, never written: the headless runner changes none.
  load_settings(agent.settings);

  std::vector<std::string> tasks = load_task_list();
  if (command == "--list") {
    for (const std::string& entry : tasks) std::puts(entry.c_str());
    return 0;
  }
  if (only_position >= static_cast<int>(tasks.size())) {
    std::fprintf(stderr, "Pelliver: there is no task %d\n", only_position);
    return 2;
  }

  // Palm Desktop's users, so that a task's target can name one. Without a Palm folder (said
  // in a message box) the tasks still run; their targets are then folders.
  (void)find_palm_users(agent);
  load_dialup_module(agent.net());

  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigaction(SIGINT, &action, nullptr);

  bool all_complete = true;
  int first = only_position >= 0 ? only_position : 0;
  int last = only_position >= 0 ? only_position : static_cast<int>(tasks.size()) - 1;
  for (int position = first; position <= last; ++position) {
    if (run_task(agent, position) != TaskOutcome::kComplete) all_complete = false;
    if (agent.stop_requested) break;
  }
  // A connection dialled during the runs ends with them.
  hang_up(agent.net());
  return all_complete ? 0 : 1;
}
