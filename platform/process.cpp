// Process start through posix_spawn; waiting through a pidfd where the kernel has one.
#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace platform {

namespace {

// The group of the program running now (one at a time), for end_running_programs_now.
volatile sig_atomic_t running_group = 0;

}  // namespace

void end_running_programs_now() {
  if (running_group > 0) kill(-static_cast<pid_t>(running_group), SIGKILL);
}

std::vector<std::string> split_command_line(std::string_view arguments) {
  std::vector<std::string> words;
  size_t i = 0;
  const size_t n = arguments.size();
  while (true) {
    while (i < n && (arguments[i] == ' ' || arguments[i] == '\t')) ++i;
    if (i >= n) break;
    std::string word;
    bool quoted = false;
    while (i < n && (quoted || (arguments[i] != ' ' && arguments[i] != '\t'))) {
      if (arguments[i] == '\\') {
        size_t run = 0;
        while (i < n && arguments[i] == '\\') ++run, ++i;
        if (i < n && arguments[i] == '"') {
          word.append(run / 2, '\\');
          if (run % 2 == 1) {
            word.push_back('"');
            ++i;
          }
        } else {
          word.append(run, '\\');
        }
      } else if (arguments[i] == '"') {
        if (quoted && i + 1 < n && arguments[i + 1] == '"') {
          word.push_back('"');
          ++i;
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        word.push_back(arguments[i++]);
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

ChildProcess::~ChildProcess() {
  if (running()) end();
  if (pidfd_ >= 0) close(pidfd_);
}

bool ChildProcess::start(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder, int output_fd) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (output_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output_fd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t default_signals;
  sigemptyset(&default_signals);
  sigaddset(&default_signals, SIGINT);
  sigaddset(&default_signals, SIGTERM);
  sigaddset(&default_signals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &default_signals);
  sigset_t no_signals;
  sigemptyset(&no_signals);
  posix_spawnattr_setsigmask(&attributes, &no_signals);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return false;
  pid_ = pid;
  ended_ = false;
  wait_status_ = 0;
  running_group = pid;
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  return true;
}

bool ChildProcess::wait_for(int milliseconds) {
  if (!running()) return true;
  if (pidfd_ >= 0) {
    pollfd entry{pidfd_, POLLIN, 0};
    int ready = poll(&entry, 1, milliseconds);
    if (ready <= 0) return false;
  } else {
    // No pidfd: look at the child every few milliseconds.
    for (int waited = 0;; waited += 5) {
      if (collect(WNOHANG)) return true;
      if (waited >= milliseconds) return false;
      usleep(5000);
    }
  }
  collect(0);
  return true;
}

void ChildProcess::end() {
  if (!running()) return;
  kill(-pid_, SIGKILL);
  collect(0);
}

bool ChildProcess::collect(int options) {
  pid_t result;
  while ((result = waitpid(pid_, &wait_status_, options)) < 0 && errno == EINTR) {
  }
  if (result == 0) return false;
  ended_ = true;
  if (running_group == pid_) running_group = 0;
  return true;
}

}  // namespace platform
