// A small HTTP server for tests, on 127.0.0.1 and a port of the system's choosing. It answers
// each request by its target (the path, or the whole URL a proxy is asked for) with a reply
// the test set, 404 for any other, and records every request it received. Replies can come
// whole, slowly in pieces, broken off, or never.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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

  // With `listening` false the port is taken but refuses connections until something calls
  // listen() on socket_fd() (the test dial-up module does, "bringing the network up").
  explicit HttpTestServer(bool listening = true);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  int port() const { return port_; }
  int socket_fd() const { return listener_; }
  // Lets started programs inherit the server's socket.
  void share_with_children();
  // "http://127.0.0.1:<port>" + path.
  std::string url(std::string_view path) const;

  void set_reply(const std::string& target, Reply reply);
  // Every request header received so far, in order, each up to its empty line.
  std::vector<std::string> requests() const;

 private:
  void serve();
  void answer(int connection);
  bool sleep_unless_stopping(int milliseconds);

  int listener_ = -1;
  int port_ = 0;
  int stop_pipe_[2] = {-1, -1};
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::vector<std::string> requests_;
  std::thread thread_;
};
