// One fetch on libcurl: the address and the proxy set up, the transfer driven from here so
// that every wait sees Stop and the time-out, and each way it can end turned into a result.
#include "agent/net/http_fetch.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "agent/net/web_address.h"
#include "platform/ascii.h"
#include "platform/file_writer.h"
#include "platform/paths.h"

namespace {

constexpr long kMaxRedirects = 5;
// The longest one wait lasts before Stop and the time-out are looked at again.
constexpr int kWaitSliceMs = 100;
// Where tests put the certificate of their own authority; nothing else changes the checks.
constexpr const char* kCaFileVariable = "PELLIVER_CA_FILE";

using Clock = std::chrono::steady_clock;

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MultiDeleter {
  void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
struct UrlDeleter {
  void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Why a transfer ended before libcurl finished it.
enum class Ended { kNo, kStopped, kTimedOut, kTooLong, kRefused, kWriteFailed };

struct Transfer {
  FrontEnd& front;
  bool verbose;
  bool through_proxy;
  platform::FileWriter file;
  CURL* curl = nullptr;
  long long max_bytes = 0;
  long long received = 0;   // body bytes written, after decoding
  long long expected = -1;  // the answer's length, when known and not compressed
  bool encoded = false;     // the answer has a Content-Encoding
  bool connected = false;
  Clock::time_point last_data = Clock::now();
  Ended ended = Ended::kNo;
  int refused_status = 0;
};

std::string progress_text(long long count, long long expected) {
  char text[96];
  if (expected > 0) {
    std::snprintf(text, sizeof text, "Retrieved %lld/%lld bytes (%lld%%)", count, expected,
                  count * 100 / expected);
  } else {
    std::snprintf(text, sizeof text, "Retrieved %lld bytes", count);
  }
  return text;
}

long response_code(CURL* curl) {
  long code = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  return code;
}

bool is_success(long code) {
  return code >= 200 && code <= 299;
}

size_t on_header(char* data, size_t, size_t size, void* self) {
  Transfer& t = *static_cast<Transfer*>(self);
  t.last_data = Clock::now();
  std::string_view line(data, size);
  // Each answer (a redirect's, then the final one) starts with its status line.
  if (line.starts_with("HTTP/")) t.encoded = false;
  if (platform::ascii_istarts_with(line, "Content-Encoding:") &&
      line.find("identity") == std::string_view::npos) {
    t.encoded = true;
  }
  return size;
}

size_t on_body(char* data, size_t, size_t size, void* self) {
  Transfer& t = *static_cast<Transfer*>(self);
  t.last_data = Clock::now();
  if (t.received == 0) {
    // The first bytes of the final answer: one that refuses is not worth receiving.
    long code = response_code(t.curl);
    if (!is_success(code)) {
      t.ended = Ended::kRefused;
      t.refused_status = static_cast<int>(code);
      return 0;
    }
    curl_off_t length = -1;
    curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    t.expected = t.encoded ? -1 : length;
  }
  if (t.received + static_cast<long long>(size) > t.max_bytes) {
    t.ended = Ended::kTooLong;
    return 0;
  }
  if (!t.file.write(std::string_view(data, size))) {
    t.ended = Ended::kWriteFailed;
    return 0;
  }
  t.received += static_cast<long long>(size);
  t.front.set_status(progress_text(t.received, t.expected));
  return size;
}

std::string address_text(const sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = "";
  if (address->sa_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    return "[" + std::string(text) + "]:" + std::to_string(ntohs(v6->sin6_port));
  }
  const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
  inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
  return std::string(text) + ":" + std::to_string(ntohs(v4->sin_port));
}

// Every connection: shown in the verbose log, and never inherited by started programs.
curl_socket_t on_open_socket(void* self, curlsocktype, curl_sockaddr* address) {
  Transfer& t = *static_cast<Transfer*>(self);
  if (t.verbose) {
    t.front.append_history((t.through_proxy ? "Using Proxy at " : "Connecting to ") +
                           address_text(&address->addr));
  }
  return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// The verbose log shows each request header as it was sent, credentials hidden.
int on_debug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
  if (type != CURLINFO_HEADER_OUT) return 0;
  Transfer& t = *static_cast<Transfer*>(self);
  std::string_view header(data, size);
  while (!header.empty()) {
    size_t end = header.find("\r\n");
    std::string line(header.substr(0, end));
    header.remove_prefix(end == std::string_view::npos ? header.size() : end + 2);
    for (std::string_view name : {"Authorization:", "Proxy-Authorization:"}) {
      if (platform::ascii_istarts_with(line, name)) {
        size_t scheme_end = line.find(' ', name.size() + 1);
        line = line.substr(0, scheme_end) + " ***";
      }
    }
    t.front.append_history(line);
  }
  return 0;
}

// "%" escapes decoded, as a user name or password in an address is written.
std::string unescaped(CURL* curl, std::string_view text) {
  int length = 0;
  char* plain = curl_easy_unescape(curl, text.data(), static_cast<int>(text.size()), &length);
  if (!plain) return std::string(text);
  std::string result(plain, static_cast<size_t>(length));
  curl_free(plain);
  return result;
}

// The proxy of the settings: "[http://][user:password@]host[:port]", the port setting
// applying when the address names none.
void set_proxy(CURL* curl, const Settings& settings) {
  std::string_view address = settings.proxy_address;
  if (platform::ascii_istarts_with(address, "http://")) address.remove_prefix(7);
  address = address.substr(0, address.find('/'));
  size_t at = address.rfind('@');
  if (at != std::string_view::npos) {
    std::string_view credentials = address.substr(0, at);
    size_t colon = credentials.find(':');
    curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME,
                     unescaped(curl, credentials.substr(0, colon)).c_str());
    if (colon != std::string_view::npos) {
      curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD,
                       unescaped(curl, credentials.substr(colon + 1)).c_str());
    }
    address.remove_prefix(at + 1);
  }
  size_t host_end = address.starts_with('[') ? address.find(']') + 1 : address.find(':');
  std::string host(address.substr(0, host_end));
  std::string port = std::to_string(settings.proxy_port);
  if (host_end < address.size() && address[host_end] == ':') {
    port = std::to_string(std::atoi(std::string(address.substr(host_end + 1)).c_str()));
  }
  curl_easy_setopt(curl, CURLOPT_PROXY, ("http://" + host + ":" + port).c_str());
}

// Four decimal numbers are an address, each taken as one byte, never a name to look up,
// even where one of them is above 255.
std::string dotted_address_override(CURLU* url) {
  char* host = nullptr;
  char* port = nullptr;
  std::string result;
  if (curl_url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    std::string_view name = host;
    std::string bytes;
    int count = 0;
    bool beyond_a_byte = false;
    while (count < 4 && !name.empty()) {
      std::string_view number = name.substr(0, name.find('.'));
      if (number.empty() || number.size() > 9 ||
          number.find_first_not_of("0123456789") != std::string_view::npos)
        break;
      long value = std::atol(std::string(number).c_str());
      beyond_a_byte = beyond_a_byte || value > 255;
      bytes += (count ? "." : "") + std::to_string(value & 0xFF);
      ++count;
      name.remove_prefix(std::min(name.size(), number.size() + 1));
    }
    if (count == 4 && name.empty() && beyond_a_byte) {
      result = std::string(host) + ":" + port + ":" + bytes;
    }
  }
  curl_free(host);
  curl_free(port);
  return result;
}

int unreachable(FrontEnd& front, const Settings& settings, const char* message) {
  if (!settings.auto_dial) front.append_history(message);
  return kFetchUnreachable;
}

// The address as libcurl takes it: "http://" in front unless it names http or https.
std::string with_scheme(std::string_view url) {
  if (platform::ascii_istarts_with(url, "http://") || platform::ascii_istarts_with(url, "https://"))
    return std::string(url);
  return "http://" + std::string(url);
}

// Runs the transfer to its end, handing the front end every wait; libcurl's code, or
// CURLE_ABORTED_BY_CALLBACK when the loop ended it (t.ended says why).
CURLcode run(Transfer& t, const Settings& settings, const bool* stop_requested) {
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!multi || curl_multi_add_handle(multi.get(), t.curl) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
  int seconds = settings.http_timeout >= 1 ? settings.http_timeout : kDefaultHttpTimeout;
  const auto time_out = std::chrono::seconds(seconds);
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  while (true) {
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
    int left = 0;
    if (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
      if (message->msg == CURLMSG_DONE) result = message->data.result;
      break;
    }
    if (t.ended != Ended::kNo) break;
    t.front.pump_messages(0);
    if (stop_requested && *stop_requested) {
      t.ended = Ended::kStopped;
      break;
    }
    // The time-out counts from the connection on; libcurl times the connecting itself.
    curl_off_t connect_time = 0;
    curl_easy_getinfo(t.curl, CURLINFO_CONNECT_TIME_T, &connect_time);
    if (connect_time > 0 && !t.connected) {
      t.connected = true;
      t.last_data = Clock::now();
    }
    if (t.connected && Clock::now() - t.last_data >= time_out) {
      t.ended = Ended::kTimedOut;
      break;
    }
    curl_multi_poll(multi.get(), nullptr, 0, kWaitSliceMs, nullptr);
  }
  curl_multi_remove_handle(multi.get(), t.curl);
  return result;
}

// A fetch that gives no file: what was written goes, after its warning if it has one.
int failed(Transfer& t, const std::string& path, const std::string& warning) {
  std::string ignored;
  (void)t.file.close(&ignored);
  unlink(path.c_str());
  if (!warning.empty()) t.front.append_history("! WARNING: " + warning);
  return kFetchFailed;
}

// `file_name` is the name as the caller gave it, for the messages; `path` the one on disk.
int transfer(FrontEnd& front, const Settings& settings, std::string_view url,
             std::string_view file_name, const std::string& path, const bool* stop_requested) {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  Transfer t{front, settings.verbose_log != 0, settings.proxy_active != 0,
             platform::FileWriter(file_name)};
  if (!t.file.is_open()) return kFetchFailed;
  std::unique_ptr<CURL, EasyDeleter> curl(initialised ? curl_easy_init() : nullptr);
  std::unique_ptr<CURLU, UrlDeleter> address(curl_url());
  if (!curl || !address) {
    front.append_history("! ERROR: Network communication error");
    return failed(t, path, "");
  }
  t.curl = curl.get();
  t.max_bytes = settings.http_max_bytes >= 1 ? settings.http_max_bytes : kDefaultHttpMaxBytes;
  std::string shown = address_for_history(url);
  if (curl_url_set(address.get(), CURLUPART_URL, with_scheme(url).c_str(),
                   CURLU_ALLOW_SPACE | CURLU_URLENCODE) != CURLUE_OK) {
    (void)failed(t, path, "");
    return unreachable(front, settings, "! ERROR: Requested site name not found");
  }

  CURL* c = curl.get();
  char error[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(c, CURLOPT_CURLU, address.get());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "gzip");
  curl_easy_setopt(c, CURLOPT_USERAGENT, settings.http_user_agent.c_str());
  int seconds = settings.http_timeout >= 1 ? settings.http_timeout : kDefaultHttpTimeout;
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(seconds));
  if (const char* ca_file = std::getenv(kCaFileVariable); ca_file && *ca_file) {
    curl_easy_setopt(c, CURLOPT_CAINFO, ca_file);
  }
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, on_open_socket);
  curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &t);
  if (t.verbose) {
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, on_debug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &t);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
  }
  // An empty proxy also keeps the environment's proxy variables out.
  std::unique_ptr<curl_slist, ListDeleter> resolve;
  if (t.through_proxy) {
    set_proxy(c, settings);
  } else {
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    std::string dotted = dotted_address_override(address.get());
    if (!dotted.empty()) {
      resolve.reset(curl_slist_append(nullptr, dotted.c_str()));
      curl_easy_setopt(c, CURLOPT_RESOLVE, resolve.get());
    }
  }

  CURLcode result = run(t, settings, stop_requested);
  switch (t.ended) {
    case Ended::kNo:
      break;
    case Ended::kStopped:
      return failed(t, path, "");
    case Ended::kTimedOut:
      return failed(
          t, path,
          "No data from the server for " + std::to_string(seconds) + " seconds: transfer ended");
    case Ended::kTooLong:
      return failed(
          t, path,
          shown + " is longer than " + std::to_string(t.max_bytes) + " bytes: transfer ended");
    case Ended::kRefused:
      return failed(t, path,
                    "The server answered " + std::to_string(t.refused_status) + " for " + shown);
    case Ended::kWriteFailed: {
      std::string reason;
      (void)t.file.close(&reason);
      return failed(t, path, reason);
    }
  }
  // A refusal, even one whose body broke off, is reported as the refusal it is.
  if (long code = response_code(c);
      code != 0 && !is_success(code) && result != CURLE_TOO_MANY_REDIRECTS) {
    return failed(t, path, "The server answered " + std::to_string(code) + " for " + shown);
  }
  std::string reason = *error ? error : curl_easy_strerror(result);
  switch (result) {
    case CURLE_OK:
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      (void)failed(t, path, "");
      return unreachable(front, settings, "! ERROR: Requested site name not found");
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
      (void)failed(t, path, "");
      return unreachable(front, settings, "! ERROR: Cannot access network");
    case CURLE_TOO_MANY_REDIRECTS:
      return failed(t, path, "Too many redirects for " + shown);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      return failed(t, path, "Can't verify the certificate of " + shown + ": " + reason);
    case CURLE_PARTIAL_FILE: {
      curl_off_t arrived = 0;
      curl_off_t announced = 0;
      curl_easy_getinfo(c, CURLINFO_SIZE_DOWNLOAD_T, &arrived);
      curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
      return failed(t, path,
                    "Incomplete file: " + std::to_string(arrived) + " of " +
                        std::to_string(announced) + " bytes arrived");
    }
    default:
      return failed(t, path, "Can't fetch " + shown + ": " + reason);
  }
  std::string write_error;
  if (!t.file.close(&write_error)) return failed(t, path, write_error);
  return kFetchDone;
}

}  // namespace

int http_fetch(FrontEnd& front, const Settings& settings, std::string_view url,
               std::string_view file, const bool* stop_requested) {
  return transfer(front, settings, url, file, platform::native_path(file), stop_requested);
}

int fetch_with_dialing(NetContext net, std::string_view url, std::string_view file) {
  int result = http_fetch(net.front, net.settings, url, file, net.stop_requested);
  if (result == kFetchUnreachable && net.settings.auto_dial && dial_connection(net) == 0) {
    result = http_fetch(net.front, net.settings, url, file, net.stop_requested);
  }
  return result;
}
