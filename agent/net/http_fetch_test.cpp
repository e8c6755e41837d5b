// The HTTP fetcher against the local test server: answers, requests, proxy, failures, time-outs.
#include "agent/net/http_fetch.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "tests/kit/file_bytes.h"
#include "tests/support/http_test_server.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/test_base_folder.h"

namespace {

using Lines = std::vector<std::string>;
using Reply = HttpTestServer::Reply;

const std::string kUserAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 5.0; Windows 98)";

std::string request_for(const std::string& target, const std::string& host = "127.0.0.1") {
  return "GET " + target + " HTTP/1.0\r\nHost: " + host + "\r\n" + kUserAgent + "\r\n\r\n";
}

// A port whose queue of waiting connections is full: a further connection is never
// completed, as with a host that doesn't answer.
class FullPort {
 public:
  FullPort() {
    port_ = bind_to_loopback(listener_);
    listen(listener_, 0);
    connect_to_loopback(waiting_, port_);
  }
  ~FullPort() {
    close(waiting_);
    close(listener_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }

 private:
  int listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int waiting_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int port_ = 0;
};

class HttpFetchTest : public ::testing::Test {
 protected:
  int fetch(const std::string& url) { return http_fetch(front, settings, url, "work\\out.tmp"); }
  std::string fetched() const { return kit::read_file("work/out.tmp"); }

  TestBaseFolder base;
  HttpTestServer server;
  RecordingFrontEnd front;
  Settings settings;
};

TEST_F(HttpFetchTest, AnswersAndWhatTheFileHolds) {
  // Bodies larger than one receive, so that progress shows after the first block.
  std::string body(40000, 'b');
  Reply partial = HttpTestServer::ok("part");
  partial.head = "HTTP/1.1 206 Partial Content\r\nContent-Length: 4\r\n";
  struct Case {
    const char* name;
    Reply reply;
    std::string file;
    const char* last_status;  // "" for none, nullptr where it depends on how the bytes arrive
  } cases[] = {
      {"with length", HttpTestServer::ok(body), body, "Retrieved 40000/40000 bytes (100%)"},
      {"without length", HttpTestServer::ok(body, false), body, "Retrieved 40000 bytes"},
      {"partial content", partial, "part", nullptr},
      {"not found", HttpTestServer::status("HTTP/1.0 404 Not Found", "Content-Length: 9\r\n"), "",
       ""},
      {"moved", HttpTestServer::status("HTTP/1.1 301 Moved", "Location: /elsewhere\r\n"), "", ""},
  };
  for (Case& c : cases) {
    server.set_reply("/x", c.reply);
    front.statuses.clear();
    EXPECT_EQ(fetch(server.url("/x")), 0) << c.name;
    EXPECT_EQ(fetched(), c.file) << c.name;
    if (c.last_status) {
      EXPECT_EQ(front.statuses.empty() ? "" : front.statuses.back(), c.last_status) << c.name;
    }
    EXPECT_TRUE(front.history.empty()) << c.name;
  }
}

TEST_F(HttpFetchTest, SlowBodiesShowTheirProgress) {
  Reply slow = HttpTestServer::ok(std::string(40000, 's'));
  slow.piece = 10000;
  slow.pause_ms = 50;
  server.set_reply("/slow", slow);
  EXPECT_EQ(fetch(server.url("/slow")), 0);
  EXPECT_EQ(fetched(), std::string(40000, 's'));
  ASSERT_FALSE(front.statuses.empty());
  EXPECT_EQ(front.statuses.back(), "Retrieved 40000/40000 bytes (100%)");
  for (const std::string& status : front.statuses) {
    long count = 0;
    ASSERT_EQ(std::sscanf(status.c_str(), "Retrieved %ld/40000", &count), 1) << status;
    EXPECT_EQ(status, "Retrieved " + std::to_string(count) + "/40000 bytes (" +
                          std::to_string(count * 100 / 40000) + "%)");
  }
}

TEST_F(HttpFetchTest, AHeaderLineOf400CharactersDisturbsNothingAfterIt) {
  // The length after the long line is read: a body shorter than it is noticed.
  Reply reply = HttpTestServer::ok("17 bytes of body.", false);
  reply.head += "X-Long: " + std::string(400, 'x') + "\r\nContent-Length: 100\r\n";
  server.set_reply("/long", reply);
  EXPECT_EQ(fetch(server.url("/long")), 5);
  EXPECT_EQ(front.history, (Lines{"! WARNING: Incomplete file: 17 of 100 bytes arrived"}));
}

TEST_F(HttpFetchTest, SendsTheRequestItSplitFromTheUrl) {
  settings.verbose_log = 1;
  std::string port = std::to_string(server.port());
  EXPECT_EQ(fetch("HTTP://127.0.0.1:" + port + "/a/b.cgi?q=1&r=/2"), 0);
  EXPECT_EQ(fetch("http://127.0.0.1:" + port), 0);
  // Four numbers are an address, each taken as one byte, never a name to look up.
  EXPECT_EQ(fetch("127.0.0.257:" + port + "/c"), 0);
  EXPECT_EQ(server.requests(), (Lines{request_for("/a/b.cgi?q=1&r=/2"), request_for("/"),
                                      request_for("/c", "127.0.0.257")}));
  EXPECT_EQ(
      front.history,
      (Lines{"Connecting to 127.0.0.1:" + port, "GET /a/b.cgi?q=1&r=/2 HTTP/1.0", "Host: 127.0.0.1",
             kUserAgent, "", "Connecting to 127.0.0.1:" + port, "GET / HTTP/1.0", "Host: 127.0.0.1",
             kUserAgent, "", "Connecting to 127.0.0.1:" + port, "GET /c HTTP/1.0",
             "Host: 127.0.0.257", kUserAgent, ""}));
  // Without a port, 80 (whatever answers there, or doesn't, within a second).
  settings.http_timeout = 1;
  front.history.clear();
  fetch("http://127.0.0.1/d");
  ASSERT_FALSE(front.history.empty());
  EXPECT_EQ(front.history[0], "Connecting to 127.0.0.1:80");
}

TEST_F(HttpFetchTest, AProxyIsAskedForTheWholeUrl) {
  settings.verbose_log = 1;
  settings.proxy_active = 1;
  std::string port = std::to_string(server.port());
  server.set_reply("http://www.example.com:8080/news?id=3", HttpTestServer::ok("via proxy"));
  struct Case {
    std::string proxy_address;
    int proxy_port;
  } cases[] = {{"127.0.0.1", server.port()}, {"http://127.0.0.1:" + port, 1}};
  for (const Case& c : cases) {
    settings.proxy_address = c.proxy_address;
    settings.proxy_port = c.proxy_port;
    front.history.clear();
    EXPECT_EQ(fetch("http://www.example.com:8080/news?id=3"), 0);
    EXPECT_EQ(fetched(), "via proxy");
    ASSERT_FALSE(front.history.empty());
    EXPECT_EQ(front.history[0], "Using Proxy at 127.0.0.1:" + port);
    EXPECT_EQ(server.requests().back(),
              request_for("http://www.example.com:8080/news?id=3", "www.example.com"));
  }
}

TEST_F(HttpFetchTest, AShortBodyIsAFailedFetch) {
  server.set_reply("/zip", HttpTestServer::truncated(std::string(40, 'z'), 100));
  EXPECT_EQ(fetch(server.url("/zip")), 5);
  EXPECT_FALSE(std::filesystem::exists("work/out.tmp"));
  EXPECT_EQ(front.history, (Lines{"! WARNING: Incomplete file: 40 of 100 bytes arrived"}));
}

TEST_F(HttpFetchTest, ADiskThatRefusesTheBodyIsAFailedFetch) {
  // Bodies that fit the file's buffer fail only when it is closed; larger ones on a write.
  for (size_t size : {17, 40000}) {
    for (bool with_length : {true, false}) {
      std::string name = std::to_string(size) + (with_length ? " with length" : " without");
      server.set_reply("/x", HttpTestServer::ok(std::string(size, 'd'), with_length));
      std::filesystem::create_symlink("/dev/full", "work/out.tmp");
      front.history.clear();
      EXPECT_EQ(fetch(server.url("/x")), 5) << name;
      EXPECT_EQ(front.history,
                (Lines{"! WARNING: Can't write work\\out.tmp: No space left on device"}))
          << name;
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("work/out.tmp")))
          << name;
    }
  }
}

TEST_F(HttpFetchTest, ASilentServerTimesOut) {
  settings.http_timeout = 1;
  Reply silent;
  silent.never_answer = true;
  Reply stalled = HttpTestServer::ok("late", false);
  stalled.pause_ms = 5000;
  for (const Reply& reply : {silent, stalled}) {
    server.set_reply("/silent", reply);
    front.history.clear();
    EXPECT_EQ(fetch(server.url("/silent")), 5);
    EXPECT_FALSE(std::filesystem::exists("work/out.tmp"));
    EXPECT_EQ(front.history,
              (Lines{"! WARNING: No data from the server for 1 seconds: transfer ended"}));
  }
}

TEST_F(HttpFetchTest, NetworkFailures) {
  settings.http_timeout = 1;
  HttpTestServer refusing(false);
  std::string refused = refusing.url("/x");
  FullPort full;
  struct Case {
    std::string url;
    std::string file;
    int auto_dial;
    int result;
    Lines history;
  } cases[] = {
      {refused, "work\\out.tmp", 0, -1, {"! ERROR: Cannot access network"}},
      {refused, "work\\out.tmp", 1, -1, {}},
      {full.url(), "work\\out.tmp", 0, -1, {"! ERROR: Cannot access network"}},
      {"http://:80/x", "work\\out.tmp", 0, -1, {"! ERROR: Requested site name not found"}},
      {"http://:80/x", "work\\out.tmp", 1, -1, {}},
      {server.url("/x"), "work\\missing\\out.tmp", 0, 5, {}},
  };
  for (const Case& c : cases) {
    settings.auto_dial = c.auto_dial;
    front.history.clear();
    EXPECT_EQ(http_fetch(front, settings, c.url, c.file), c.result) << c.url;
    EXPECT_EQ(front.history, c.history) << c.url;
  }
}

}  // namespace
