// Start-up of the window program, its event loop, and ending it cleanly on SIGTERM and
// SIGINT as the Exit command does.
#include "agent/ui/window_program.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>

#include "agent/config/settings_store.h"
#include "agent/engine/plugin_catalogue.h"
#include "agent/ui/main_window.h"
#include "platform/locale_time.h"

namespace {

// The start-up's front end before the window exists: what it would show is dropped.
class SilentFrontEnd : public FrontEnd {
 public:
  void append_history(const std::string&) override {}
  void set_status(const std::string&) override {}
  void pump_messages(int) override {}
  void message_box(const std::string&, const std::string&) override {}
};

// A signal is turned into a byte on this socket pair, read by the event loop.
int signal_sockets[2] = {-1, -1};

void on_signal(int) {
  char byte = 1;
  ssize_t written = write(signal_sockets[0], &byte, 1);
  (void)written;  // a full socket already holds a close request
}

bool catch_close_signals() {
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signal_sockets) != 0) return false;
  struct sigaction action {};
  action.sa_handler = on_signal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGINT, &action, nullptr) == 0;
}

}  // namespace

int run_window_program(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::use_user_locale_for_time();
  // Logout, shutdown and Ctrl-C close the window as Exit does, so no setting is lost; a
  // signal that comes before the window exists closes it as soon as it does.
  bool signals_caught = catch_close_signals();

  // The base folder is the current directory; the settings and the plug-ins' names are read
  // before the window exists.
  SilentFrontEnd silent;
  Agent early(silent);
  load_settings(early.settings);
  std::vector<CatalogueEntry> catalogue = scan_plugins(early);

  MainWindow window(early.settings, std::move(catalogue));
  QApplication::setWindowIcon(window.windowIcon());
  if (signals_caught) {
    auto* notifier = new QSocketNotifier(signal_sockets[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
      char bytes[16];
      ssize_t got = read(signal_sockets[1], bytes, sizeof bytes);
      (void)got;
      window.close_by_signal();
    });
  }
  // A session that ends the application without closing the window still saves once.
  QObject::connect(&application, &QCoreApplication::aboutToQuit, &window,
                   [&window] { window.finish(); });

  if (window.agent().settings.open_minimized != 0) {
    window.showMinimized();
  } else {
    window.show();
  }
  window.start(PELLIVER_DIALUP_MODULE_NAME);
  // A close during start-up (from a message box's wait) has already saved and ended.
  if (!window.finished()) QApplication::exec();
  window.finish();
  return 0;
}
