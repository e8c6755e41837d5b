// The test HTTP server: one thread, one connection at a time.
#include "tests/support/http_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace {

bool is_listening(int fd) {
  int accepting = 0;
  socklen_t size = sizeof accepting;
  return getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &size) == 0 && accepting;
}

void send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
}

}  // namespace

HttpTestServer::Reply HttpTestServer::ok(std::string body, bool with_length) {
  Reply reply;
  reply.head = "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n";
  if (with_length) reply.head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  reply.body = std::move(body);
  return reply;
}

HttpTestServer::Reply HttpTestServer::status(std::string status_line, std::string headers) {
  Reply reply;
  reply.head = status_line + "\r\n" + headers;
  return reply;
}

HttpTestServer::Reply HttpTestServer::truncated(std::string body, size_t announced) {
  Reply reply = ok(std::move(body), false);
  reply.head += "Content-Length: " + std::to_string(announced) + "\r\n";
  return reply;
}

static sockaddr_in loopback_address(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  return address;
}

int bind_to_loopback(int socket_fd) {
  sockaddr_in address = loopback_address(0);
  bind(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(socket_fd, reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

int connect_to_loopback(int socket_fd, int port) {
  sockaddr_in address = loopback_address(port);
  return connect(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
}

HttpTestServer::HttpTestServer(bool listening) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  port_ = bind_to_loopback(listener_);
  if (listening) listen(listener_, 16);
  if (pipe2(stop_pipe_, O_CLOEXEC) != 0) stop_pipe_[0] = stop_pipe_[1] = -1;
  thread_ = std::thread([this] { serve(); });
}

HttpTestServer::~HttpTestServer() {
  char stop = 's';
  if (write(stop_pipe_[1], &stop, 1) < 0) {
    // The thread then ends at its next look at the pipe anyway.
  }
  thread_.join();
  for (int fd : {listener_, stop_pipe_[0], stop_pipe_[1]}) {
    if (fd >= 0) close(fd);
  }
}

void HttpTestServer::share_with_children() {
  fcntl(listener_, F_SETFD, 0);
}

std::string HttpTestServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void HttpTestServer::set_reply(const std::string& target, Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_[target] = std::move(reply);
}

std::vector<std::string> HttpTestServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

bool HttpTestServer::sleep_unless_stopping(int milliseconds) {
  pollfd stop{stop_pipe_[0], POLLIN, 0};
  return poll(&stop, 1, milliseconds) == 0;
}

void HttpTestServer::serve() {
  while (true) {
    // A socket that isn't listening yet can't be polled for connections: look again soon.
    if (!is_listening(listener_)) {
      if (!sleep_unless_stopping(10)) return;
      continue;
    }
    pollfd waits[2] = {{listener_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (poll(waits, 2, -1) < 0) continue;
    if (waits[1].revents) return;
    int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    answer(connection);
    close(connection);
  }
}

void HttpTestServer::answer(int connection) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd waits[2] = {{connection, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (poll(waits, 2, 5000) <= 0 || waits[1].revents) return;
    ssize_t count = recv(connection, buffer, sizeof buffer, 0);
    if (count <= 0) break;
    request.append(buffer, static_cast<size_t>(count));
  }
  std::string target;
  size_t first_blank = request.find(' ');
  if (first_blank != std::string::npos) {
    size_t second_blank = request.find(' ', first_blank + 1);
    target = request.substr(first_blank + 1, second_blank - first_blank - 1);
  }
  Reply reply = status("HTTP/1.0 404 Not Found");
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request.substr(0, request.find("\r\n\r\n") + 4));
    auto found = replies_.find(target);
    if (found != replies_.end()) reply = found->second;
  }

  if (reply.never_answer) {
    // Silent until the client gives up and closes, or the server ends.
    while (true) {
      pollfd waits[2] = {{connection, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
      if (poll(waits, 2, -1) < 0 || waits[1].revents) return;
      if (recv(connection, buffer, sizeof buffer, 0) <= 0) return;
    }
  }
  send_all(connection, reply.head + "\r\n");
  std::string_view body = reply.body;
  size_t piece = reply.piece > 0 ? reply.piece : std::max<size_t>(body.size(), 1);
  while (!body.empty()) {
    if (reply.pause_ms > 0 && !sleep_unless_stopping(reply.pause_ms)) return;
    size_t count = std::min(piece, body.size());
    send_all(connection, body.substr(0, count));
    body.remove_prefix(count);
  }
  shutdown(connection, SHUT_WR);
}
