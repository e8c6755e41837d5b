// The test HTTP server: one thread, one connection at a time.
#include "tests/support/http_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "tests/kit/run_program.h"

namespace {

// SO_ACCEPTCONN is nonzero only after listen() was called on the socket; a failing getsockopt also
// counts as not listening.
bool is_listening(int fd) {
  int accepting = 0;
  socklen_t size = sizeof accepting;
  return getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &size) == 0 && accepting;
}

// send may take fewer bytes than asked, so it loops; MSG_NOSIGNAL turns a closed peer into an
// error instead of a SIGPIPE, and any error ends sending quietly.
void send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
}

}  // namespace

// Runs the openssl program for an unencrypted P-256 key and a two-day certificate, writing
// <folder>/<name>.crt and .key; a nonzero exit throws with openssl's error output.
TestCertificate make_test_certificate(const std::string& folder, const std::string& name) {
  TestCertificate made{folder + "/" + name + ".crt", folder + "/" + name + ".key"};
  kit::Ran ran = kit::run_program({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                                   "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                                   "/CN=localhost", "-addext",
                                   "subjectAltName=DNS:localhost,IP:127.0.0.1,IP:::1", "-keyout",
                                   made.key_file, "-out", made.cert_file});
  if (ran.status != 0) throw std::runtime_error("openssl req failed: " + ran.err);
  return made;
}

// One accepted connection, plain or TLS.
class HttpTestServer::Connection {
 public:
  // Without a context the connection is plain. With one, the TLS handshake runs here, blocking the
  // server thread; a failed handshake marks the connection broken so serve skips it.
  Connection(int fd, void* tls_context) : fd_(fd) {
    if (!tls_context) return;
    ssl_ = SSL_new(static_cast<SSL_CTX*>(tls_context));
    SSL_set_fd(ssl_, fd_);
    if (SSL_accept(ssl_) != 1) broken_ = true;
  }
  // The connection owns the socket and always closes it; a close_notify is sent only if the TLS
  // session is not already broken or shut down.
  ~Connection() {
    if (ssl_) {
      if (!broken_) SSL_shutdown(ssl_);
      SSL_free(ssl_);
    }
    close(fd_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int fd() const { return fd_; }
  bool broken() const { return broken_; }
  // Bytes already received and decrypted, waiting to be read without a wait.
  bool has_pending() const { return ssl_ && SSL_pending(ssl_) > 0; }
  // In TLS an error and a clean close both come back as 0, so callers treat either as the end;
  // plain recv can also return -1.
  ssize_t receive(char* buffer, size_t size) {
    if (!ssl_) return recv(fd_, buffer, size, 0);
    int count = SSL_read(ssl_, buffer, static_cast<int>(size));
    return count > 0 ? count : 0;
  }
  // Plain sockets go through send_all's loop; TLS uses a single SSL_write of the whole slice.
  void send(std::string_view bytes) {
    if (!ssl_) return send_all(fd_, bytes);
    if (!bytes.empty()) SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size()));
  }
  // The half-close tells the client the body is over, which replies without Content-Length depend
  // on. Marking the session broken keeps the destructor from shutting it down a second time.
  void end_sending() {
    if (ssl_) {
      SSL_shutdown(ssl_);
      broken_ = true;  // shut down already
    }
    shutdown(fd_, SHUT_WR);
  }

 private:
  int fd_;
  SSL* ssl_ = nullptr;
  bool broken_ = false;
};

// The head holds no blank line; answer adds it. For body "abc" with a length the head gains
// "Content-Length: 3".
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

// For body "ab" and announced 10 the client reads Content-Length: 10, gets two bytes, then sees
// the connection end.
HttpTestServer::Reply HttpTestServer::truncated(std::string body, size_t announced) {
  Reply reply = ok(std::move(body), false);
  reply.head += "Content-Length: " + std::to_string(announced) + "\r\n";
  return reply;
}

// Port 0 makes bind pick a free port.
static sockaddr_in loopback_address(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  return address;
}

// getsockname reads back the port the system picked during bind.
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

// Only the certificate's address is kept; its files are read when the server is built, and
// afterwards url only tests the pointer for null.
HttpTestServer::Options HttpTestServer::with_tls(const TestCertificate& certificate) {
  Options options;
  options.tls = &certificate;
  return options;
}

HttpTestServer::Options HttpTestServer::on_ipv6() {
  Options options;
  options.ipv6 = true;
  return options;
}

HttpTestServer::Options HttpTestServer::as_proxy(std::string authorization) {
  Options options;
  options.proxy_authorization = std::move(authorization);
  return options;
}

// Delegates with otherwise default options, so this server is plain, on IPv4 and no proxy.
HttpTestServer::HttpTestServer(bool listening)
    : HttpTestServer([listening] {
        Options options;
        options.listening = listening;
        return options;
      }()) {}

// The socket is bound in both branches before any listen, so port_ is known even while the server
// refuses connections.
HttpTestServer::HttpTestServer(const Options& options) : options_(options) {
  if (options.ipv6) {
    listener_ = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin6_port);
  } else {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    port_ = bind_to_loopback(listener_);
  }
  if (options.tls) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context ||
        SSL_CTX_use_certificate_file(context, options.tls->cert_file.c_str(), SSL_FILETYPE_PEM) !=
            1 ||
        SSL_CTX_use_PrivateKey_file(context, options.tls->key_file.c_str(), SSL_FILETYPE_PEM) != 1)
      throw std::runtime_error("the test server can't use " + options.tls->cert_file);
    tls_context_ = context;
  }
  // When not listening, the bound socket refuses connections and serve keeps polling until someone
  // calls listen() on socket_fd().
  if (options.listening) listen(listener_, 16);
  // If no pipe can be made both ends stay -1.
  if (pipe2(stop_pipe_, O_CLOEXEC) != 0) stop_pipe_[0] = stop_pipe_[1] = -1;
  // The thread is started last because serve reads listener_, tls_context_ and stop_pipe_.
  thread_ = std::thread([this] { serve(); });
}

// The stop byte is never read, so the pipe stays readable and every later wait on it in serve,
// answer or tunnel returns at once. Joining before the closes keeps the thread from polling closed
// descriptors.
HttpTestServer::~HttpTestServer() {
  char stop = 's';
  if (write(stop_pipe_[1], &stop, 1) < 0) {
    // The thread then ends at its next look at the pipe anyway.
  }
  thread_.join();
  for (int fd : {listener_, stop_pipe_[0], stop_pipe_[1]}) {
    if (fd >= 0) close(fd);
  }
  SSL_CTX_free(static_cast<SSL_CTX*>(tls_context_));
}

// Clearing all descriptor flags drops FD_CLOEXEC, so programs started by exec keep the listening
// socket.
void HttpTestServer::share_with_children() {
  fcntl(listener_, F_SETFD, 0);
}

std::string HttpTestServer::url(std::string_view path) const {
  return std::string(options_.tls ? "https://" : "http://") +
         (options_.ipv6 ? "[::1]:" : "127.0.0.1:") + std::to_string(port_) + std::string(path);
}

// A later reply for the same target replaces the earlier one; the lock is needed because the
// server thread reads replies_.
void HttpTestServer::set_reply(const std::string& target, Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_[target] = std::move(reply);
}

std::vector<std::string> HttpTestServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

// True only when the whole time passed with no stop byte; a stop byte or a poll error gives false.
bool HttpTestServer::sleep_unless_stopping(int milliseconds) {
  pollfd stop{stop_pipe_[0], POLLIN, 0};
  return poll(&stop, 1, milliseconds) == 0;
}

// Each loop handles one connection fully; the Connection goes out of scope and closes before the
// next accept.
void HttpTestServer::serve() {
  while (true) {
    // A socket that isn't listening yet can't be polled for connections: look again soon.
    if (!is_listening(listener_)) {
      if (!sleep_unless_stopping(10)) return;
      continue;
    }
    pollfd waits[2] = {{listener_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    // A failed poll, such as one broken off by a signal, is simply retried.
    if (poll(waits, 2, -1) < 0) continue;
    if (waits[1].revents) return;
    int accepted = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (accepted < 0) continue;
    Connection connection(accepted, tls_context_);
    if (!connection.broken()) answer(connection);
  }
}

// Reads until the blank line that ends the head, waiting up to 5 seconds each time; a timeout or
// stop leaves without any reply.
void HttpTestServer::answer(Connection& connection) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd waits[2] = {{connection.fd(), POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    // Data TLS has already decrypted is invisible to poll on the socket, so it is read without
    // waiting.
    if (!connection.has_pending() && (poll(waits, 2, 5000) <= 0 || waits[1].revents)) return;
    ssize_t count = connection.receive(buffer, sizeof buffer);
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
  // The credentials are checked before CONNECT is recognized, so a proxy without matching
  // credentials answers 407 even to CONNECT. The header must match exactly, from CR LF to CR LF.
  if (!options_.proxy_authorization.empty() &&
      request.find("\r\nProxy-Authorization: " + options_.proxy_authorization + "\r\n") ==
          std::string::npos) {
    reply = status("HTTP/1.1 407 Proxy Authentication Required",
                   "Proxy-Authenticate: Basic realm=\"test\"\r\nContent-Length: 0\r\n");
  } else if (request.starts_with("CONNECT ")) {
    // A tunnel writes its own status line and never reaches the reply code below.
    return tunnel(connection, target);
  }

  // Incoming bytes are read and dropped only so that the client's close can be noticed.
  if (reply.never_answer) {
    // Silent until the client gives up and closes, or the server ends.
    while (true) {
      pollfd waits[2] = {{connection.fd(), POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
      if (poll(waits, 2, -1) < 0 || waits[1].revents) return;
      if (connection.receive(buffer, sizeof buffer) <= 0) return;
    }
  }
  connection.send(reply.head + "\r\n");
  std::string_view body = reply.body;
  // Without a piece size the whole body goes in one send. For a 10-byte body with piece 4 it goes
  // as 4, 4 and 2 bytes.
  size_t piece = reply.piece > 0 ? reply.piece : std::max<size_t>(body.size(), 1);
  while (!body.empty()) {
    // Each piece, the first included, waits pause_ms first; a stop leaves at once without
    // end_sending.
    if (reply.pause_ms > 0 && !sleep_unless_stopping(reply.pause_ms)) return;
    size_t count = std::min(piece, body.size());
    connection.send(body.substr(0, count));
    body.remove_prefix(count);
  }
  connection.end_sending();
}

void HttpTestServer::tunnel(Connection& client, const std::string& target) {
  int port = std::atoi(target.substr(target.rfind(':') + 1).c_str());
  int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connect_to_loopback(server, port) != 0) {
    client.send("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
    close(server);
    return;
  }
  client.send("HTTP/1.1 200 Connection established\r\n\r\n");
  // Bytes both ways until one side closes.
  char buffer[16384];
  while (true) {
    pollfd waits[3] = {{client.fd(), POLLIN, 0}, {server, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (poll(waits, 3, -1) < 0 || waits[2].revents) break;
    // When both sides are ready the client is read first; each wake moves one read's worth in one
    // direction.
    int from = waits[0].revents ? client.fd() : server;
    int to = from == server ? client.fd() : server;
    ssize_t count = recv(from, buffer, sizeof buffer, 0);
    // A close or an error on either side ends the tunnel; the client's socket is closed later by
    // its Connection.
    if (count <= 0) break;
    send_all(to, std::string_view(buffer, static_cast<size_t>(count)));
  }
  close(server);
}
