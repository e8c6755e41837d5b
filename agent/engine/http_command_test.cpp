// The HTTP command as the task runner carries it out, against the local test server.
#include <gtest/gtest.h>

#include <cstdlib>

#include "agent/engine/commands.h"
#include "agent/engine/task_runner.h"
#include "tests/kit/file_bytes.h"
#include "tests/support/http_test_server.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/test_base_folder.h"

namespace {

using Lines = std::vector<std::string>;
using Reply = HttpTestServer::Reply;

class HttpCommandTest : public ::testing::Test {
 protected:
  HttpCommandTest() {
    kit::write_file("settings.dat", "TASK 4 p.exe\r\nUSERS 1\r\nJo\r\nCONFIG 1\r\nMy task\r\n");
    kit::write_file("source.txt", "local text\r\n");
    server.set_reply("/page", HttpTestServer::ok("<html>page</html>"));
    server.set_reply("/short", HttpTestServer::truncated(std::string(40, 'z'), 100));
  }

  // Carries out one script line, as the command loop does; the history it wrote.
  Lines command(const std::string& line, CommandOutcome expected) {
    TokenSplitter arguments(line);
    std::string keyword = arguments.next_token();
    CommandHandler handler = find_command(keyword);
    EXPECT_EQ(handler, run_http_command);
    platform::TextReader script;
    int return_counter = 0;
    std::string plugin = "p.exe", target = "Jo";
    CommandContext context{agent, line, arguments, plugin, target, script, return_counter};
    front.history.clear();
    EXPECT_EQ(handler(context), expected) << line;
    return front.history;
  }

  // Runs a task whose plug-in's script is `script`; the history after the start line.
  Lines run(const std::string& script) {
    base.write_script_plugin("p.exe",
                             "[ \"$1\" = -s ] && cat > status.out <<'END'\n" + script + "\nEND");
    front.history.clear();
    run_task(agent, 0);
    return Lines(front.history.begin() + 2, front.history.end());
  }

  TestBaseFolder base;
  HttpTestServer server;
  RecordingFrontEnd front;
  Agent agent{front};
};

TEST_F(HttpCommandTest, FetchesAndCopiesIntoWork) {
  std::string port = std::to_string(server.port());
  std::string page = server.url("/page");
  std::string capital = "HTTP://127.0.0.1:" + port + "/page";
  EXPECT_EQ(
      run("HTTP " + page + " a.tmp\nHTTP " + capital +
          " b.tmp -o\nHTTP source.txt c.tmp\n"
          "HTTP missing.txt m.tmp\nMESSAGE never"),
      (Lines{">Fetching:\xA0" + page, ">Fetching:\xA0" + capital, ">Fetching:\xA0source.txt",
             ">Fetching:\xA0missing.txt", "! ERROR: Can't open required file", "  Task Stopped"}));
  EXPECT_EQ(kit::read_file("work/a.tmp"), "<html>page</html>");
  EXPECT_EQ(kit::read_file("work/b.tmp"), "<html>page</html>");
  EXPECT_EQ(kit::read_file("work/c.tmp"), "local text\r\n");
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(HttpCommandTest, AnHttpsAddressIsFetchedNotCopied) {
  TestCertificate certificate = make_test_certificate(base.path(), "site");
  setenv("PELLIVER_CA_FILE", certificate.cert_file.c_str(), 1);
  HttpTestServer secure(HttpTestServer::with_tls(certificate));
  secure.set_reply("/page", HttpTestServer::ok("secure page"));
  std::string address = "HTTPS" + secure.url("/page").substr(5);
  EXPECT_EQ(command("HTTP " + address + " s.tmp", CommandOutcome::kNext),
            (Lines{">Fetching:\xA0" + address}));
  unsetenv("PELLIVER_CA_FILE");
  EXPECT_EQ(kit::read_file("work/s.tmp"), "secure page");
}

TEST_F(HttpCommandTest, WwwAddressesGetTheirScheme) {
  agent.settings.proxy_active = 1;
  agent.settings.proxy_address = "127.0.0.1";
  agent.settings.proxy_port = server.port();
  server.set_reply("http://WWW.example.com/news", HttpTestServer::ok("news"));
  EXPECT_EQ(command("HTTP WWW.example.com/news n.tmp", CommandOutcome::kNext),
            (Lines{">Fetching:\xA0http://WWW.example.com/news"}));
  EXPECT_EQ(kit::read_file("work/n.tmp"), "news");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].substr(0, 44), "GET http://WWW.example.com/news HTTP/1.1\r\nHo");
}

TEST_F(HttpCommandTest, VerboseLinesAndAnEmptyFile) {
  agent.settings.verbose_log = 1;
  server.set_reply("/empty", HttpTestServer::ok(""));
  std::string empty = server.url("/empty");
  std::string host = "127.0.0.1:" + std::to_string(server.port());
  EXPECT_EQ(
      command("HTTP " + empty + " f.tmp", CommandOutcome::kNext),
      (Lines{">Fetching:\xA0" + empty + " to f.tmp", "Connecting to " + host, "GET /empty HTTP/1.1",
             "Host: " + host, "User-Agent: Mozilla/4.0 (compatible; MSIE 5.0; Windows 98)",
             "Accept: */*", "Accept-Encoding: gzip", "", "  Fetched 0 bytes"}));
  EXPECT_EQ(command("HTTP source.txt c.tmp", CommandOutcome::kNext),
            (Lines{">Fetching:\xA0source.txt to c.tmp", "  Fetched 12 bytes"}));
}

TEST_F(HttpCommandTest, APasswordInTheAddressIsNeverShown) {
  server.set_reply("/page", HttpTestServer::ok("for jo"));
  std::string port = std::to_string(server.port());
  EXPECT_EQ(
      command("HTTP http://jo:secret@127.0.0.1:" + port + "/page a.tmp", CommandOutcome::kNext),
      (Lines{">Fetching:\xA0http://jo:***@127.0.0.1:" + port + "/page"}));
  EXPECT_EQ(kit::read_file("work/a.tmp"), "for jo");
}

TEST_F(HttpCommandTest, StopDuringAFetchEndsTheRunAsAborted) {
  Reply silent;
  silent.never_answer = true;
  server.set_reply("/silent", silent);
  agent.settings.http_timeout = 1000;  // only Stop ends it
  front.on_pump = [this] { agent.stop_requested = true; };
  EXPECT_EQ(command("HTTP " + server.url("/silent") + " s.tmp", CommandOutcome::kEnd),
            (Lines{">Fetching:\xA0" + server.url("/silent")}));
  EXPECT_FALSE(std::filesystem::exists("work/s.tmp"));
}

TEST_F(HttpCommandTest, FailuresStopTheRunUnlessOptional) {
  HttpTestServer refusing(false);
  std::string refused = refusing.url("/x");
  std::string short_body = server.url("/short");
  const std::string outside = "! ERROR: File name outside the work folder: ";
  const CommandOutcome next = CommandOutcome::kNext, stopped = CommandOutcome::kEndAsStopped;
  struct Case {
    std::string line;
    CommandOutcome outcome;
    Lines history;
  } cases[] = {
      {"HTTP " + refused + " f.tmp",
       stopped,
       {">Fetching:\xA0" + refused, "! ERROR: Cannot access network",
        "! ERROR: Can't fetch required file"}},
      // A failed fetch leaves no file; optional, the run goes on.
      {"HTTP " + refused + " f.tmp -o",
       next,
       {">Fetching:\xA0" + refused, "! ERROR: Cannot access network",
        "! ERROR: Can't fetch requested file"}},
      // A refusal is a failed fetch like any other.
      {"HTTP " + server.url("/absent") + " f.tmp",
       stopped,
       {">Fetching:\xA0" + server.url("/absent"),
        "! WARNING: The server answered 404 for " + server.url("/absent"),
        "! ERROR: Can't fetch required file"}},
      {"HTTP " + server.url("/absent") + " f.tmp -o",
       next,
       {">Fetching:\xA0" + server.url("/absent"),
        "! WARNING: The server answered 404 for " + server.url("/absent"),
        "! ERROR: Can't fetch requested file"}},
      {"HTTP missing.txt m.tmp",
       stopped,
       {">Fetching:\xA0missing.txt", "! ERROR: Can't open required file"}},
      {"HTTP missing.txt m.tmp -o",
       next,
       {">Fetching:\xA0missing.txt", "! ERROR: Can't fetch requested file"}},
      // Only exactly "-o" makes the file optional.
      {"HTTP missing.txt m.tmp -O",
       stopped,
       {">Fetching:\xA0missing.txt", "! ERROR: Can't open required file"}},
      // A short body is never taken for the file.
      {"HTTP " + short_body + " s.tmp",
       stopped,
       {">Fetching:\xA0" + short_body, "! WARNING: Incomplete file: 40 of 100 bytes arrived",
        "! ERROR: Can't fetch required file"}},
      {"HTTP " + short_body + " s.tmp -o",
       next,
       {">Fetching:\xA0" + short_body, "! WARNING: Incomplete file: 40 of 100 bytes arrived",
        "! ERROR: Can't fetch requested file"}},
      // Destinations stay inside work, optional or not.
      {"HTTP source.txt ../escape.tmp -o",
       stopped,
       {">Fetching:\xA0source.txt", outside + "../escape.tmp"}},
      {"HTTP " + server.url("/page") + " " + base.path() + "/abs.tmp",
       stopped,
       {">Fetching:\xA0" + server.url("/page"), outside + base.path() + "/abs.tmp"}},
  };
  for (const Case& c : cases) EXPECT_EQ(command(c.line, c.outcome), c.history) << c.line;
  EXPECT_FALSE(std::filesystem::exists("work/s.tmp"));
  EXPECT_FALSE(std::filesystem::exists("escape.tmp"));
  EXPECT_FALSE(std::filesystem::exists("abs.tmp"));
  EXPECT_FALSE(std::filesystem::exists("work/f.tmp"));
  EXPECT_EQ(server.requests().size(), 4u);
}

}  // namespace
