// A small HTTP server for tests, on 127.0.0.1 (or ::1) and a port of the system's choosing. It
// answers each request by its target (the path, or the whole URL a proxy is asked for) with a
// reply the test set, 404 for any other, and records every request it received. Replies can
// come whole, slowly in pieces, broken off, or never. It can speak TLS with a certificate the
// test made (TestCertificate), and act as a proxy that asks for credentials and tunnels
// CONNECT requests to another test server on 127.0.0.1.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// A self-signed certificate for localhost, 127.0.0.1 and ::1, made with the openssl program in
// `folder`: cert is both the server's certificate and the authority a client may trust.
struct TestCertificate {
  std::string cert_file;
  std::string key_file;
};
TestCertificate make_test_certificate(const std::string& folder, const std::string& name);

// Binds a TCP socket to 127.0.0.1 on a port of the system's choosing; returns the port.
int bind_to_loopback(int socket_fd);
// Connects a TCP socket to 127.0.0.1 at `port`; 0 on success, as connect() answers.
int connect_to_loopback(int socket_fd, int port);

class HttpTestServer {
 public:
  struct Reply {
    std::string head;  // status line and header lines, each ended by CR LF
    std::string body;
    size_t piece = 0;           // > 0: the body goes in pieces of this many bytes...
    int pause_ms = 0;           // ...each after this pause
    bool never_answer = false;  // read the request, then keep silent until the client leaves
  };

  // "HTTP/1.0 200 OK" with the body, with or without a Content-Length line.
  static Reply ok(std::string body, bool with_length = true);
  // A status line of its own, extra header lines (each ended by CR LF) and an empty body.
  static Reply status(std::string status_line, std::string headers = "");
  // A Content-Length of `announced` bytes, but only `body` before the connection closes.
  static Reply truncated(std::string body, size_t announced);

  struct Options {
    // False: the port is taken but refuses connections until something calls listen() on
    // socket_fd() (the test dial-up module does, "bringing the network up").
    bool listening = true;
    bool ipv6 = false;                     // listen on ::1 instead of 127.0.0.1
    const TestCertificate* tls = nullptr;  // speak TLS with this certificate
    // As a proxy: the "Proxy-Authorization" value every request must carry ("Basic ..."),
    // else 407; empty: none asked for.
    std::string proxy_authorization;
  };
  static Options with_tls(const TestCertificate& certificate);
  static Options on_ipv6();
  static Options as_proxy(std::string authorization);

  explicit HttpTestServer(bool listening = true);
  explicit HttpTestServer(const Options& options);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  int port() const { return port_; }
  int socket_fd() const { return listener_; }
  // Lets started programs inherit the server's socket.
  void share_with_children();
  // "http://127.0.0.1:<port>" + path ("https://", "[::1]" as the server speaks).
  std::string url(std::string_view path) const;

  void set_reply(const std::string& target, Reply reply);
  // Every request header received so far, in order, each up to its empty line.
  std::vector<std::string> requests() const;

 private:
  class Connection;
  void serve();
  void answer(Connection& connection);
  void tunnel(Connection& client, const std::string& target);
  bool sleep_unless_stopping(int milliseconds);

  Options options_;
  void* tls_context_ = nullptr;  // the OpenSSL context when speaking TLS
  int listener_ = -1;
  int port_ = 0;
  int stop_pipe_[2] = {-1, -1};
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::vector<std::string> requests_;
  std::thread thread_;
};
