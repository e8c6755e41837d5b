// One HTTP/1.0 exchange over a TCP socket, with time-outs for the connection and every wait.
#include "agent/net/http_fetch.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "agent/net/net_context.h"
#include "platform/ascii.h"
#include "platform/file_writer.h"
#include "platform/paths.h"

namespace {

constexpr size_t kReceiveBuffer = 16384;
// Header lines are examined in their first 255 characters.
constexpr size_t kHeaderLineChars = 255;
constexpr std::string_view kUserAgent =
    "User-Agent: Mozilla/4.0 (compatible; MSIE 5.0; Windows 98)";

struct UrlParts {
  std::string host;
  bool has_port = false;
  int port = 80;
  std::string path;
};

// host: up to the first "/" or ":"; port: the number after a ":"; path: from the next "/".
UrlParts split_url(std::string_view url) {
  if (platform::ascii_istarts_with(url, "http://")) url.remove_prefix(7);
  UrlParts parts;
  size_t host_end = url.find_first_of("/:");
  parts.host = url.substr(0, host_end);
  std::string_view rest = host_end == std::string_view::npos ? "" : url.substr(host_end);
  if (!rest.empty() && rest[0] == ':') {
    parts.has_port = true;
    parts.port = std::atoi(std::string(rest.substr(1, rest.find('/') - 1)).c_str());
    size_t slash = rest.find('/');
    rest = slash == std::string_view::npos ? "" : rest.substr(slash);
  }
  parts.path = rest.empty() ? "/" : std::string(rest);
  return parts;
}

// Four decimal numbers separated by full stops, each taken as one byte.
bool parse_dotted_address(std::string_view host, in_addr& address) {
  unsigned char bytes[4];
  int count = 0;
  size_t start = 0;
  while (count < 4) {
    size_t end = host.find('.', start);
    std::string_view number = host.substr(start, end == std::string_view::npos ? end : end - start);
    if (number.empty() || number.size() > 9) return false;
    int value = 0;
    for (char c : number) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    bytes[count++] = static_cast<unsigned char>(value);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (count != 4 || host.find('.', start) != std::string_view::npos) return false;
  std::memcpy(&address.s_addr, bytes, 4);
  return true;
}

// The host's address: a dotted address as it is, a name looked up.
bool find_address(FrontEnd& front, const Settings& settings, const std::string& host,
                  in_addr& address) {
  if (parse_dotted_address(host, address)) return true;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) {
    if (!settings.auto_dial) front.append_history("! ERROR: Requested site name not found");
    return false;
  }
  address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return true;
}

std::string dotted(const in_addr& address, int port) {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(&address.s_addr);
  return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
         std::to_string(b[3]) + ":" + std::to_string(port);
}

// Whom to connect to and what to ask.
struct Peer {
  sockaddr_in address{};
  std::string request_path;
  std::string host;  // for the Host line: the URL's host without the port
};

bool find_peer(FrontEnd& front, const Settings& settings, std::string_view url, Peer& peer) {
  UrlParts target = split_url(url);
  UrlParts server = target;
  if (settings.proxy_active) {
    server = split_url(settings.proxy_address);
    if (!server.has_port) server.port = settings.proxy_port;
  }
  if (!find_address(front, settings, server.host, peer.address.sin_addr)) return false;
  if (settings.verbose_log != 0) {
    front.append_history((settings.proxy_active ? "Using Proxy at " : "Connecting to ") +
                         dotted(peer.address.sin_addr, server.port));
  }
  peer.address.sin_family = AF_INET;
  peer.address.sin_port = htons(static_cast<uint16_t>(server.port));
  // A proxy is asked for the whole URL.
  peer.request_path = settings.proxy_active ? std::string(url) : target.path;
  peer.host = target.host;
  return true;
}

struct Socket {
  int fd;
  ~Socket() {
    if (fd >= 0) close(fd);
  }
};

bool wait_for(int fd, short events, int timeout_ms) {
  pollfd entry{fd, events, 0};
  int ready;
  do {
    ready = poll(&entry, 1, timeout_ms);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

bool connect_within(int fd, const sockaddr_in& address, int timeout_ms) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
  if (errno != EINPROGRESS || !wait_for(fd, POLLOUT, timeout_ms)) return false;
  int error = 0;
  socklen_t size = sizeof error;
  return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

constexpr ssize_t kTimedOut = -2;

// Up to `size` bytes: their number, 0 when the peer closed, -1 on an error, kTimedOut.
ssize_t receive_within(int fd, char* buffer, size_t size, int timeout_ms) {
  if (!wait_for(fd, POLLIN, timeout_ms)) return kTimedOut;
  ssize_t count;
  do {
    count = recv(fd, buffer, size, 0);
  } while (count < 0 && errno == EINTR);
  return count;
}

// The response header, read line by line as its bytes arrive.
class HeaderReader {
 public:
  enum class State { kReading, kEnded, kRefused };

  // Goes through `data`; when the header ends, `body_start` is the offset of the body.
  State feed(const char* data, size_t size, size_t& body_start) {
    for (size_t i = 0; i < size; ++i) {
      char c = data[i];
      if (c == '\r') continue;
      if (c != '\n') {
        if (line_.size() < kHeaderLineChars) line_.push_back(c);
        continue;
      }
      if (line_.empty()) {
        body_start = i + 1;
        return State::kEnded;
      }
      if (refuses_status(line_)) return State::kRefused;
      if (platform::ascii_istarts_with(line_, "Content-Length:")) {
        content_length_ = std::strtol(line_.c_str() + 15, nullptr, 10);
      }
      line_.clear();
    }
    return State::kReading;
  }
  long content_length() const { return content_length_; }

 private:
  // A status line "HTTP/major.minor code" whose code is neither 200 nor 206.
  static bool refuses_status(const std::string& line) {
    if (line.compare(0, 5, "HTTP/") != 0) return false;
    const char* at = line.c_str() + 5;
    char* end;
    std::strtol(at, &end, 10);
    if (end == at || *end != '.') return false;
    at = end + 1;
    std::strtol(at, &end, 10);
    if (end == at) return false;
    at = end;
    long code = std::strtol(at, &end, 10);
    if (end == at) return false;
    return code != 200 && code != 206;
  }

  std::string line_;
  long content_length_ = 0;
};

std::string progress_text(long count, long expected) {
  char text[96];
  if (expected > 0) {
    std::snprintf(text, sizeof text, "Retrieved %ld/%ld bytes (%ld%%)", count, expected,
                  count * 100 / expected);
  } else {
    std::snprintf(text, sizeof text, "Retrieved %ld bytes", count);
  }
  return text;
}

// Ends a fetch whose file can't be trusted: the partial file goes.
int broken_off(FrontEnd& front, platform::FileWriter& file, const std::string& path,
               const std::string& warning) {
  std::string ignored;
  (void)file.close(&ignored);
  unlink(path.c_str());
  front.append_history("! WARNING: " + warning);
  return kFetchFailed;
}

// Ends a fetch whose bytes all arrived: done once they are all on disk. A file the disk
// refused (full, or failing) is no result: it goes, with its own warning.
int received_all(FrontEnd& front, platform::FileWriter& file, const std::string& path) {
  std::string error;
  if (file.close(&error)) return kFetchDone;
  unlink(path.c_str());
  front.append_history("! WARNING: " + error);
  return kFetchFailed;
}

// `file_name` is the name as the caller gave it, for the messages; `path` the one on disk.
int transfer(FrontEnd& front, const Settings& settings, std::string_view url,
             std::string_view file_name, const std::string& path) {
  platform::FileWriter file(file_name);
  if (!file.is_open()) return kFetchFailed;
  Peer peer;
  if (!find_peer(front, settings, url, peer)) return kFetchUnreachable;
  Socket connection{socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  if (connection.fd < 0) {
    front.append_history("! ERROR: Network communication error");
    return kFetchFailed;
  }
  int seconds = settings.http_timeout >= 1 ? settings.http_timeout : kDefaultHttpTimeout;
  int timeout_ms = static_cast<int>(std::min<long long>(seconds * 1000LL, INT_MAX));
  if (!connect_within(connection.fd, peer.address, timeout_ms)) {
    if (!settings.auto_dial) front.append_history("! ERROR: Cannot access network");
    return kFetchUnreachable;
  }

  std::string request_line = "GET " + peer.request_path + " HTTP/1.0";
  std::string host_line = "Host: " + peer.host;
  if (settings.verbose_log != 0) {
    for (const std::string& line :
         {request_line, host_line, std::string(kUserAgent), std::string()})
      front.append_history(line);
  }
  std::string request =
      request_line + "\r\n" + host_line + "\r\n" + std::string(kUserAgent) + "\r\n\r\n";
  send(connection.fd, request.data(), request.size(), MSG_NOSIGNAL);

  const std::string timed_out =
      "No data from the server for " + std::to_string(seconds) + " seconds: transfer ended";
  std::string buffer(kReceiveBuffer, '\0');
  HeaderReader header;
  size_t body_start = 0;
  ssize_t received;
  while (true) {
    received = receive_within(connection.fd, buffer.data(), buffer.size(), timeout_ms);
    if (received == kTimedOut) return broken_off(front, file, path, timed_out);
    if (received <= 0) return received_all(front, file, path);
    HeaderReader::State state =
        header.feed(buffer.data(), static_cast<size_t>(received), body_start);
    if (state == HeaderReader::State::kRefused) return received_all(front, file, path);
    if (state == HeaderReader::State::kEnded) break;
  }

  long expected = header.content_length();
  std::string_view first_part(buffer.data() + body_start,
                              static_cast<size_t>(received) - body_start);
  if (!file.write(first_part)) return received_all(front, file, path);
  long count = static_cast<long>(first_part.size());
  while (true) {
    received = receive_within(connection.fd, buffer.data(), buffer.size(), timeout_ms);
    if (received == kTimedOut) return broken_off(front, file, path, timed_out);
    if (received <= 0) break;
    if (!file.write(std::string_view(buffer.data(), static_cast<size_t>(received)))) {
      return received_all(front, file, path);
    }
    count += static_cast<long>(received);
    front.set_status(progress_text(count, expected));
  }
  if (expected > 0 && count < expected) {
    return broken_off(front, file, path,
                      "Incomplete file: " + std::to_string(count) + " of " +
                          std::to_string(expected) + " bytes arrived");
  }
  return received_all(front, file, path);
}

}  // namespace

int http_fetch(FrontEnd& front, const Settings& settings, std::string_view url,
               std::string_view file) {
  return transfer(front, settings, url, file, platform::native_path(file));
}

int fetch_with_dialing(NetContext net, std::string_view url, std::string_view file) {
  int result = http_fetch(net.front, net.settings, url, file);
  if (result == kFetchUnreachable && net.settings.auto_dial && dial_connection(net) == 0) {
    result = http_fetch(net.front, net.settings, url, file);
  }
  return result;
}
