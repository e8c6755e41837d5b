// Process start through fork and exec; waiting through a pidfd where the kernel has one.
#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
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

namespace {

// In the new process, before its program replaces it: only calls that are safe between fork
// and exec. Any failure is sent to the parent through `report` as an errno.
[[noreturn]] void become_program(const char* program, char* const* argv, const char* folder,
                                 int output_fd, pid_t parent, int report) {
  // Its own process group, so that it can be ended with everything it starts; and ended
  // itself when the agent dies without ending it (killed, crashed).
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);  // the agent died before the line above
  int error = 0;
  if (chdir(folder) != 0) error = errno;
  const int null_in = error ? -1 : open("/dev/null", O_RDONLY);
  const int out = error || null_in < 0 ? -1
                  : output_fd >= 0     ? output_fd
                                       : open("/dev/null", O_WRONLY);
  if (!error &&
      (null_in < 0 || out < 0 || dup2(null_in, 0) < 0 || dup2(out, 1) < 0 || dup2(1, 2) < 0)) {
    error = errno;
  }
  if (!error) {
    for (int signal_number : {SIGINT, SIGTERM, SIGPIPE}) ::signal(signal_number, SIG_DFL);
    sigset_t no_signals;
    sigemptyset(&no_signals);
    sigprocmask(SIG_SETMASK, &no_signals, nullptr);
    // Nothing of ours stays open in it but the report pipe, which exec closes.
    for (int fd = 3; fd < report; ++fd) close(fd);
    syscall(SYS_close_range, report + 1, ~0u, 0);
    execve(program, argv, environ);
    error = errno;
  }
  while (write(report, &error, sizeof error) < 0 && errno == EINTR) {
  }
  _exit(127);
}

}  // namespace

bool ChildProcess::start(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder, int output_fd) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // The pipe stays open until exec closes it; an errno arriving through it means the start
  // failed.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    become_program(program.c_str(), argv.data(), folder.c_str(), output_fd, parent, report[1]);
  }
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    return false;
  }
  int error = 0;
  ssize_t got;
  while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (got != 0) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return false;
  }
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
    // No pidfd: look at the child every few milliseconds, leaving it to be collected below.
    for (int waited = 0;; waited += 5) {
      siginfo_t info{};
      if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
          info.si_pid == pid_) {
        break;
      }
      if (waited >= milliseconds) return false;
      usleep(5000);
    }
  }
  // The program has ended; whatever it started and left running in its group goes with it.
  // Until it is collected its id can't be taken by another group.
  kill(-pid_, SIGKILL);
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
