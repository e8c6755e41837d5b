// Running a real program from a test: posix_spawn with three pipes, all served by one poll
// loop so that neither side waits on a full pipe.
#include "tests/kit/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <utility>

// environment_with copies the test process's own variables from here.
extern char** environ;

namespace kit {
namespace {

// The error number can be passed in explicitly because posix_spawnp returns its error instead of
// setting errno.
[[noreturn]] void fail(const std::string& what, int error = errno) {
  throw std::runtime_error(what + ": " + std::strerror(error));
}

// One end of a pipe, closed when it goes.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { reset(); }
  // The source is left at -1, so only one Fd ever closes a given descriptor.
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    // The descriptor held so far is closed before the other's is taken, so it does not leak.
    reset();
    fd_ = std::exchange(other.fd_, -1);
    return *this;
  }
  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  Fd read, write;
};

Pipe make_pipe() {
  int ends[2];
  // O_CLOEXEC keeps the pipes' original ends out of the child; it keeps only the dup2 copies at 0,
  // 1 and 2. Otherwise the child would hold a write end of its own output pipe, and the reads
  // would never see end of file.
  if (pipe2(ends, O_CLOEXEC) != 0) fail("can't make a pipe");
  return {Fd(ends[0]), Fd(ends[1])};
}

// The child's file actions and attributes, destroyed when they go.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// A started child: waited for when it goes, killed first if the test gave up on it.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  // This only happens when the child wasn't waited for, for example because the poll loop threw.
  // It is killed and reaped so no process is left behind.
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      wait();
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // Its wait status.
  int wait() {
    int status = 0;
    // A wait interrupted by a signal is retried; any other failure throws.
    while (waitpid(pid_, &status, 0) < 0) {
      if (errno != EINTR) fail("can't wait for a child");
    }
    // The -1 marks the child as reaped, so the destructor neither kills nor waits again.
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_;
};

// SIGPIPE blocked in this thread while it lives (a program that stops reading its input must
// not end the test); one raised meanwhile is taken away before unblocking.
class NoSigpipe {
 public:
  NoSigpipe() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    // The previous mask is saved so the destructor and the child can be given it back.
    pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
  }
  ~NoSigpipe() {
    sigset_t pending;
    sigpending(&pending);
    // A pending SIGPIPE is taken away only if SIGPIPE wasn't blocked before; one the caller
    // already had pending stays pending. The zero timeout makes sigtimedwait return at once.
    if (sigismember(&pending, SIGPIPE) && !sigismember(&before_, SIGPIPE)) {
      timespec now{0, 0};
      sigtimedwait(&pipe_, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  const sigset_t& before() const { return before_; }

 private:
  sigset_t pipe_;
  sigset_t before_;
};

std::vector<std::string> environment_with(
    const std::vector<std::pair<std::string, std::string>>& additions) {
  // The map lets additions replace inherited variables of the same name, and it yields the lines
  // sorted by name. An entry without '=' is dropped.
  std::map<std::string, std::string> values;
  for (char** entry = environ; *entry; ++entry) {
    std::string line = *entry;
    size_t equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  for (const auto& [name, value] : additions) values[name] = value;
  std::vector<std::string> lines;
  for (const auto& [name, value] : values) lines.push_back(name + "=" + value);
  return lines;
}

// The pointers point into `words`' own buffers, so `words` must outlive the list and stay
// unchanged; the trailing nullptr ends the list as exec requires.
std::vector<char*> pointers(std::vector<std::string>& words) {
  std::vector<char*> list;
  for (std::string& word : words) list.push_back(word.data());
  list.push_back(nullptr);
  return list;
}

}  // namespace

Ran run_program(const std::vector<std::string>& argv, const RunOptions& options) {
  if (argv.empty()) throw std::invalid_argument("run_program needs at least argv[0]");
  NoSigpipe no_sigpipe;
  Pipe input = make_pipe(), output = make_pipe(), errors = make_pipe();

  SpawnSetup setup;
  // The child's standard input, output and error become the pipe ends it needs.
  posix_spawn_file_actions_adddup2(&setup.actions, input.read.get(), 0);
  posix_spawn_file_actions_adddup2(&setup.actions, output.write.get(), 1);
  posix_spawn_file_actions_adddup2(&setup.actions, errors.write.get(), 2);
  if (!options.folder.empty())
    posix_spawn_file_actions_addchdir_np(&setup.actions, options.folder.c_str());
  sigset_t pipe_default;
  sigemptyset(&pipe_default);
  sigaddset(&pipe_default, SIGPIPE);
  // The child gets the caller's mask rather than the one with SIGPIPE blocked, and SIGPIPE at its
  // default action, so a broken pipe ends it as it would end a program started normally.
  posix_spawnattr_setsigmask(&setup.attributes, &no_sigpipe.before());
  posix_spawnattr_setsigdefault(&setup.attributes, &pipe_default);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  // These copies give pointers the mutable char* buffers it needs.
  std::vector<std::string> words = argv;
  std::vector<std::string> env = environment_with(options.env);
  std::vector<char*> word_list = pointers(words), env_list = pointers(env);
  // options.program lets the name in argv[0] differ from the file that is started, as with
  // "given-name" run as /bin/sh.
  std::string program = options.program.empty() ? argv[0] : options.program.string();
  pid_t pid = -1;
  int started = posix_spawnp(&pid, program.c_str(), &setup.actions, &setup.attributes,
                             word_list.data(), env_list.data());
  if (started != 0) fail("can't start " + program, started);
  // Child takes the pid straight away, so any throw from here on kills and reaps it.
  Child child(pid);
  // The parent closes the child's ends; its own copies of the write ends would otherwise keep the
  // output pipes open after the child exits.
  input.read.reset();
  output.write.reset();
  errors.write.reset();
  // Non-blocking input lets a partial write return when the pipe is full, instead of stalling
  // while the child waits for its output to be drained.
  if (fcntl(input.write.get(), F_SETFL, O_NONBLOCK) != 0) fail("can't set up the input pipe");

  Ran ran;
  size_t written = 0;
  // With no input the pipe is closed at once, so the child sees end of input immediately.
  if (options.input.empty()) input.write.reset();
  // A closed end has -1, which poll ignores and reports no events for. The loop runs until all
  // three ends are closed.
  while (input.write.get() >= 0 || output.read.get() >= 0 || errors.read.get() >= 0) {
    pollfd watched[3] = {{input.write.get(), POLLOUT, 0},
                         {output.read.get(), POLLIN, 0},
                         {errors.read.get(), POLLIN, 0}};
    // A timeout of -1 makes poll wait without limit.
    if (poll(watched, 3, -1) < 0) {
      if (errno == EINTR) continue;
      fail("can't wait on the pipes");
    }
    // revents may be POLLERR when the child closed its input; the write then fails with EPIPE, and
    // because SIGPIPE is blocked this doesn't end the test.
    if (watched[0].revents) {
      ssize_t sent =
          write(input.write.get(), options.input.data() + written, options.input.size() - written);
      if (sent > 0) written += sent;
      if (sent < 0 && errno != EAGAIN && errno != EINTR) {
        if (errno != EPIPE) fail("can't write to " + program);
        input.write.reset();  // it stopped reading: what it got is its input
      }
      if (written == options.input.size()) input.write.reset();
    }
    Fd* readers[2] = {&output.read, &errors.read};
    std::string* targets[2] = {&ran.out, &ran.err};
    for (int i = 0; i < 2; ++i) {
      if (!watched[i + 1].revents) continue;
      char buffer[65536];
      ssize_t got = read(readers[i]->get(), buffer, sizeof buffer);
      if (got > 0) {
        targets[i]->append(buffer, got);
      } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        if (got < 0) fail("can't read from " + program);
        readers[i]->reset();
      }
    }
  }
  // The wait comes only after both outputs are closed, so no output is lost.
  int status = child.wait();
  // A child ended by a signal gets -1, as in the `kill -9 $$` case.
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

bool catches_signal(int pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // SigCgt is a hex mask in which bit signal-1 stands for the signal, so SIGTERM (15) is bit 14.
    // A process with no status file, or no such line, gives false.
    if (line.rfind("SigCgt:", 0) == 0)
      return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
  }
  return false;
}

}  // namespace kit
