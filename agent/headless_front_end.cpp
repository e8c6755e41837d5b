// The headless front end.
#include "agent/headless_front_end.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/process.h"
#include "platform/tick_count.h"
#include "platform/windows1252.h"

namespace {

volatile sig_atomic_t stop_signal = 0;

void on_stop_signal(int number) {
  if (stop_signal) {
    // Asked twice: end now, leaving no program of ours behind.
    platform::end_running_programs_now();
    signal(number, SIG_DFL);
    raise(number);
    return;
  }
  stop_signal = 1;
}

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The columns of the terminal on standard error; 80 if it won't say.
size_t terminal_columns() {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd()
    : status_on_terminal_(isatty(STDERR_FILENO) == 1),
      history_on_terminal_(isatty(STDOUT_FILENO) == 1) {
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  for (int number : kStopSignals) sigaction(number, &action, nullptr);
}

HeadlessFrontEnd::~HeadlessFrontEnd() {
  erase_status();
}

bool HeadlessFrontEnd::stop_signalled() {
  return stop_signal != 0;
}

bool HeadlessFrontEnd::take_error_written() {
  bool written = error_written_;
  error_written_ = false;
  return written;
}

void HeadlessFrontEnd::append_history(const std::string& text) {
  if (text.rfind("! ERROR", 0) == 0) error_written_ = true;
  write_line(stdout, platform::windows1252_for_locale(text));
}

void HeadlessFrontEnd::set_status(const std::string& text) {
  if (status_on_terminal_) {
    // One terminal line, never wrapped, so that a carriage return can rewrite it.
    std::string shown = text.substr(0, terminal_columns() - 1);
    status_ = platform::windows1252_for_locale(shown);
    erase_status();
    draw_status();
  }
  pump_messages(0);
}

void HeadlessFrontEnd::pump_messages(int milliseconds) {
  const uint32_t start = platform::tick_count();
  while (true) {
    if (stop_signal && agent_) agent_->stop_requested = true;
    const uint32_t waited = platform::tick_count() - start;
    if (waited >= static_cast<uint32_t>(milliseconds)) break;
    usleep(std::min<uint32_t>(20, milliseconds - waited) * 1000);
  }
}

void HeadlessFrontEnd::message_box(const std::string& caption, const std::string& text) {
  std::string line = platform::windows1252_for_locale(caption + ": " + text);
  if (holding_) {
    held_.push_back(std::move(line));
    return;
  }
  write_line(stderr, line);
}

void HeadlessFrontEnd::show_held_messages() {
  for (const std::string& line : held_) write_line(stderr, line);
  held_.clear();
}

void HeadlessFrontEnd::program_failed(const std::string& programs_log) {
  write_line(stderr, "Pelliver: what the program wrote is in " + programs_log);
}

void HeadlessFrontEnd::write_line(std::FILE* stream, const std::string& text) {
  // The status line shares the terminal with standard error, and with standard output
  // when that is the terminal too.
  const bool in_the_way = stream == stderr || history_on_terminal_;
  if (in_the_way) erase_status();
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
  if (in_the_way) draw_status();
}

void HeadlessFrontEnd::draw_status() {
  if (!status_on_terminal_ || status_.empty()) return;
  std::fputs(("\r" + status_).c_str(), stderr);
  std::fflush(stderr);
  status_drawn_ = true;
}

void HeadlessFrontEnd::erase_status() {
  if (!status_drawn_) return;
  // Back to the line's start and clear to its end.
  std::fputs("\r\x1b[K", stderr);
  std::fflush(stderr);
  status_drawn_ = false;
}
