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

// The request header lines as sent, without the empty line that ends them.
Lines request_lines(const std::string& target, const std::string& host) {
  return {"GET " + target + " HTTP/1.1", "Host: " + host, kUserAgent, "Accept: */*",
          "Accept-Encoding: gzip"};
}

// The request header as sent, `more` lines before its end.
std::string request_for(const std::string& target, const std::string& host,
                        const Lines& more = {}) {
  std::string request;
  for (const std::string& line : request_lines(target, host)) request += line + "\r\n";
  for (const std::string& line : more) request += line + "\r\n";
  return request + "\r\n";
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

// The certificate of the test servers, trusted through PELLIVER_CA_FILE while it lives.
class TrustedCertificate {
 public:
  explicit TrustedCertificate(const std::string& folder)
      : made_(make_test_certificate(folder, "trusted")) {
    setenv("PELLIVER_CA_FILE", made_.cert_file.c_str(), 1);
  }
  ~TrustedCertificate() { unsetenv("PELLIVER_CA_FILE"); }
  const TestCertificate& get() const { return made_; }

 private:
  TestCertificate made_;
};

Reply redirect(const std::string& status, const std::string& location) {
  return HttpTestServer::status(status, "Location: " + location + "\r\nContent-Length: 0\r\n");
}

class HttpFetchTest : public ::testing::Test {
 protected:
  int fetch(const std::string& url) {
    return http_fetch(front, settings, url, "work\\out.tmp", &stop);
  }
  std::string fetched() const { return kit::read_file("work/out.tmp"); }

  TestBaseFolder base;
  HttpTestServer server;
  RecordingFrontEnd front;
  Settings settings;
  bool stop = false;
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
      {"empty", HttpTestServer::ok(""), "", ""},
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
  for (const char* target : {"/a/b.cgi?q=1&r=/2", "/", "/c"})
    server.set_reply(target, HttpTestServer::ok("x"));
  EXPECT_EQ(fetch("HTTP://127.0.0.1:" + port + "/a/b.cgi?q=1&r=/2"), 0);
  EXPECT_EQ(fetch("http://127.0.0.1:" + port), 0);
  // Four numbers are an address, each taken as one byte, never a name to look up.
  EXPECT_EQ(fetch("127.0.0.257:" + port + "/c"), 0);
  // The Host line carries a port that is not the scheme's own.
  std::string host = "127.0.0.1:" + port;
  EXPECT_EQ(server.requests(),
            (Lines{request_for("/a/b.cgi?q=1&r=/2", host), request_for("/", host),
                   request_for("/c", "127.0.0.257:" + port)}));
  // The verbose log shows each request as it was sent.
  Lines expected;
  for (const auto& [target, host_line] :
       {std::pair{"/a/b.cgi?q=1&r=/2", host}, std::pair{"/", host},
        std::pair{"/c", "127.0.0.257:" + port}}) {
    expected.push_back("Connecting to 127.0.0.1:" + port);
    for (const std::string& line : request_lines(target, host_line)) expected.push_back(line);
    expected.push_back("");
  }
  EXPECT_EQ(front.history, expected);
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
              request_for("http://www.example.com:8080/news?id=3", "www.example.com:8080",
                          {"Proxy-Connection: Keep-Alive"}));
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

TEST_F(HttpFetchTest, AnAnswerOtherThan2xxIsAFailedFetch) {
  struct Case {
    Reply reply;
    int status;
  } cases[] = {
      {HttpTestServer::status("HTTP/1.0 404 Not Found", "Content-Length: 9\r\n"), 404},
      {[] {
         Reply r = HttpTestServer::ok("<h1>Error</h1>");
         r.head = "HTTP/1.1 500 Oops\r\n";
         return r;
       }(),
       500},
      {HttpTestServer::status("HTTP/1.1 301 Moved"), 301},  // nowhere to go
  };
  for (const Case& c : cases) {
    server.set_reply("/x", c.reply);
    front.history.clear();
    EXPECT_EQ(fetch(server.url("/x")), 5) << c.status;
    EXPECT_FALSE(std::filesystem::exists("work/out.tmp")) << c.status;
    EXPECT_EQ(front.history, (Lines{"! WARNING: The server answered " + std::to_string(c.status) +
                                    " for " + server.url("/x")}));
  }
}

TEST_F(HttpFetchTest, HttpsRedirectsAndCertificates) {
  TrustedCertificate trusted(base.path());
  HttpTestServer secure(HttpTestServer::with_tls(trusted.get()));
  TestCertificate stranger = make_test_certificate(base.path(), "stranger");
  HttpTestServer untrusted(HttpTestServer::with_tls(stranger));
  secure.set_reply("/page", HttpTestServer::ok("secure page"));
  secure.set_reply("/back", redirect("HTTP/1.1 302 Found", server.url("/plain")));
  server.set_reply("/plain", HttpTestServer::ok("plain page"));
  server.set_reply("/up", redirect("HTTP/1.1 301 Moved Permanently", secure.url("/page")));
  server.set_reply("/loop", redirect("HTTP/1.1 302 Found", "/loop"));
  // Five redirects are followed, a sixth is not.
  for (int i = 1; i <= 6; ++i) {
    std::string next = i == 6 ? "/plain" : "/hop" + std::to_string(i + 1);
    server.set_reply("/hop" + std::to_string(i), redirect("HTTP/1.1 302 Found", next));
  }
  struct Case {
    std::string url;
    int result;
    std::string file;  // when the fetch is done
    std::string warning;
  } cases[] = {
      {secure.url("/page"), 0, "secure page", ""},
      {"HTTPS" + secure.url("/page").substr(5), 0, "secure page", ""},
      {server.url("/up"), 0, "secure page", ""},
      {secure.url("/back"), 0, "plain page", ""},
      {server.url("/hop2"), 0, "plain page", ""},
      {server.url("/hop1"), 5, "", "! WARNING: Too many redirects for " + server.url("/hop1")},
      {server.url("/loop"), 5, "", "! WARNING: Too many redirects for " + server.url("/loop")},
      {untrusted.url("/page"), 5, "",
       "! WARNING: Can't verify the certificate of " + untrusted.url("/page") + ": "},
  };
  for (const Case& c : cases) {
    front.history.clear();
    EXPECT_EQ(fetch(c.url), c.result) << c.url;
    if (c.result == 0) {
      EXPECT_EQ(fetched(), c.file) << c.url;
    } else {
      EXPECT_FALSE(std::filesystem::exists("work/out.tmp")) << c.url;
    }
    ASSERT_EQ(front.history.size(), c.warning.empty() ? 0u : 1u) << c.url;
    // The reason is libcurl's.
    if (!c.warning.empty()) {
      EXPECT_TRUE(front.history[0].starts_with(c.warning)) << front.history[0];
    }
  }
  // A certificate that can't be trusted never ends in a plain request.
  EXPECT_TRUE(untrusted.requests().empty());
}

TEST_F(HttpFetchTest, ChunkedAndCompressedBodiesAreDecoded) {
  Reply chunked = HttpTestServer::ok("5\r\nhello\r\n7\r\n, world\r\n0\r\n\r\n", false);
  chunked.head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n";
  Reply zipped =
      HttpTestServer::ok(std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff\xab"
                                     "\xca\x2c\x28\x48\x4d\x51\x48\x4e\x4c\x3b\xbc"
                                     "\x12\x00\xbd\x37\x0a\x26\x0c\x00\x00\x00",
                                     32));
  zipped.head += "Content-Encoding: gzip\r\n";
  server.set_reply("/chunked", chunked);
  server.set_reply("/zipped", zipped);
  EXPECT_EQ(fetch(server.url("/chunked")), 0);
  EXPECT_EQ(fetched(), "hello, world");
  EXPECT_EQ(fetch(server.url("/zipped")), 0);
  EXPECT_EQ(fetched(), "zipped caf\xc3\xa9");
  // Compressed, the length on the wire says nothing of the file's: no percentage.
  EXPECT_EQ(front.statuses.back(), "Retrieved 12 bytes");
  EXPECT_TRUE(front.history.empty());
}

TEST_F(HttpFetchTest, Ipv6AndCredentialsNeverShown) {
  settings.verbose_log = 1;
  HttpTestServer v6(HttpTestServer::on_ipv6());
  v6.set_reply("/x", HttpTestServer::ok("over IPv6"));
  EXPECT_EQ(fetch(v6.url("/x")), 0);
  EXPECT_EQ(fetched(), "over IPv6");
  std::string host6 = "[::1]:" + std::to_string(v6.port());
  EXPECT_EQ(v6.requests(), (Lines{request_for("/x", host6)}));
  EXPECT_EQ(front.history[0], "Connecting to " + host6);

  server.set_reply("/x", HttpTestServer::ok("for jo"));
  front.history.clear();
  std::string port = std::to_string(server.port());
  EXPECT_EQ(fetch("http://jo:s%40cret@127.0.0.1:" + port + "/x"), 0);
  EXPECT_EQ(fetched(), "for jo");
  // Sent as Basic authentication after the Host line; shown without the credentials.
  Lines sent = request_lines("/x", "127.0.0.1:" + port);
  sent.insert(sent.begin() + 2, "Authorization: Basic am86c0BjcmV0");
  std::string request;
  for (const std::string& line : sent) request += line + "\r\n";
  EXPECT_EQ(server.requests().back(), request + "\r\n");
  sent[2] = "Authorization: Basic ***";
  sent.insert(sent.begin(), "Connecting to 127.0.0.1:" + port);
  sent.push_back("");
  EXPECT_EQ(front.history, sent);
}

TEST_F(HttpFetchTest, AProxyWithCredentialsTunnelsHttps) {
  TrustedCertificate trusted(base.path());
  HttpTestServer secure(HttpTestServer::with_tls(trusted.get()));
  secure.set_reply("/page", HttpTestServer::ok("secure page"));
  HttpTestServer proxy(HttpTestServer::as_proxy("Basic cHU6cHA="));
  proxy.set_reply("http://www.example.com/news", HttpTestServer::ok("via proxy"));
  settings.proxy_active = 1;
  std::string proxy_port = std::to_string(proxy.port());
  settings.proxy_address = "http://pu:pp@127.0.0.1:" + proxy_port;
  EXPECT_EQ(fetch(secure.url("/page")), 0);
  EXPECT_EQ(fetched(), "secure page");
  EXPECT_EQ(fetch("http://www.example.com/news"), 0);
  EXPECT_EQ(fetched(), "via proxy");
  std::string secure_host = "127.0.0.1:" + std::to_string(secure.port());
  ASSERT_EQ(proxy.requests().size(), 2u);
  EXPECT_EQ(proxy.requests()[0], "CONNECT " + secure_host + " HTTP/1.1\r\nHost: " + secure_host +
                                     "\r\nProxy-Authorization: Basic cHU6cHA=\r\n" + kUserAgent +
                                     "\r\nProxy-Connection: Keep-Alive\r\n\r\n");
  EXPECT_EQ(secure.requests(), (Lines{request_for("/page", secure_host)}));
  EXPECT_EQ(proxy.requests()[1],
            "GET http://www.example.com/news HTTP/1.1\r\nHost: www.example.com"
            "\r\nProxy-Authorization: Basic cHU6cHA=\r\n" +
                kUserAgent +
                "\r\nAccept: */*\r\nAccept-Encoding: gzip\r\n"
                "Proxy-Connection: Keep-Alive\r\n\r\n");
  // The wrong password: the proxy's refusal is a failed fetch.
  settings.proxy_address = "pu:wrong@127.0.0.1:" + proxy_port;
  front.history.clear();
  EXPECT_EQ(fetch("http://www.example.com/news"), 5);
  EXPECT_EQ(front.history,
            (Lines{"! WARNING: The server answered 407 for http://www.example.com/news"}));
}

TEST_F(HttpFetchTest, StopEndsAFetchAtOnce) {
  Reply slow = HttpTestServer::ok(std::string(40000, 's'));
  slow.piece = 1000;
  slow.pause_ms = 20;
  Reply silent;
  silent.never_answer = true;
  settings.http_timeout = 1000;  // only Stop can end these
  for (const Reply& reply : {slow, silent}) {
    server.set_reply("/x", reply);
    stop = false;
    front.statuses.clear();
    // Stop once the body is arriving, or at the first wait of a silent server.
    front.on_pump = [&] { stop = stop || !front.statuses.empty() || reply.never_answer; };
    EXPECT_EQ(fetch(server.url("/x")), 5);
    EXPECT_FALSE(std::filesystem::exists("work/out.tmp"));
    EXPECT_TRUE(front.history.empty());
  }
}

TEST_F(HttpFetchTest, ABodyOverTheLimitIsAFailedFetch) {
  settings.http_max_bytes = 1000;
  server.set_reply("/limit", HttpTestServer::ok(std::string(1000, 'l')));
  server.set_reply("/over", HttpTestServer::ok(std::string(40000, 'o'), false));
  EXPECT_EQ(fetch(server.url("/limit")), 0);
  EXPECT_EQ(fetched(), std::string(1000, 'l'));
  EXPECT_EQ(fetch(server.url("/over")), 5);
  EXPECT_FALSE(std::filesystem::exists("work/out.tmp"));
  EXPECT_EQ(front.history, (Lines{"! WARNING: " + server.url("/over") +
                                  " is longer than 1000 bytes: transfer ended"}));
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
