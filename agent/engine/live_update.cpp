// Fetching, unpacking and installing a plug-in update.
#include "agent/engine/live_update.h"

#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "agent/engine/launcher.h"
#include "agent/engine/work_files.h"
#include "agent/net/dial_up.h"
#include "agent/net/http_fetch.h"
#include "platform/ascii.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

// Where the update is fetched or copied to, from the base folder and from inside `work`.
constexpr const char* kUpdateFile = "work/update.tmp";
constexpr const char* kUpdateFileName = "update.tmp";
constexpr int kUnzipTimeoutSeconds = 60;

bool fail(Agent& agent, const char* text) {
  agent.message_box(kUpdateFailedCaption, text);
  return false;
}

// Gets the update into work/update.tmp. An empty file is no update: a server that answers
// with an error page of no length leaves one.
bool fetch_update(Agent& agent, const std::string& source) {
  std::error_code error;
  fs::remove(kUpdateFile, error);
  if (platform::ascii_istarts_with(source, "http:")) {
    const bool was_connected = agent.dial_up.connection != nullptr;
    if (fetch_with_dialing(agent.net(), source, kUpdateFile) != kFetchDone) return false;
    if (!was_connected) hang_up(agent.net());
  } else if (!fs::copy_file(platform::native_path(source), kUpdateFile,
                            fs::copy_options::overwrite_existing, error)) {
    return false;
  }
  return fs::file_size(kUpdateFile, error) > 0 && !error;
}

// Puts `update` in place of plugins/<name>: written under a temporary name in `plugins`,
// made executable and forced to disk, then renamed over the old file, which stays as
// plugins/<name>.old. False, with the old plug-in untouched, if any step fails.
bool install_plugin(Agent& agent, const std::string& update, const std::string& name,
                    const std::string& source) {
  const std::string target = "plugins/" + name;
  const std::string temporary = "plugins/." + name + ".new";
  std::error_code error;
  fs::copy_file(update, temporary, fs::copy_options::overwrite_existing, error);
  bool written = !error && chmod(temporary.c_str(), 0755) == 0;
  if (written) {
    FILE* file = std::fopen(temporary.c_str(), "rbe");
    written = file && fsync(fileno(file)) == 0;
    if (file) std::fclose(file);
  }
  if (written && fs::exists(target, error)) {
    const std::string old = target + ".old";
    fs::remove(old, error);
    written = link(target.c_str(), old.c_str()) == 0 ||
              fs::copy_file(target, old, fs::copy_options::overwrite_existing, error);
  }
  if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
    fs::remove(temporary, error);
    return false;
  }
  agent.append_history("  Updated plug-in " + name + " from " + source + ", SHA-256 " +
                       file_sha256(target));
  return true;
}

void remove_unpacked_files() {
  std::error_code error;
  fs::remove_all(work_files::kUnzipFolder, error);
}

}  // namespace

std::string file_sha256(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "";
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                  EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return "";
  char buffer[65536];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    if (EVP_DigestUpdate(context.get(), buffer, static_cast<size_t>(file.gcount())) != 1) return "";
  }
  if (file.bad()) return "";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return "";
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

bool live_update(Agent& agent, std::span<const std::string> update_fields) {
  // Without both a file name and a source there is nothing to fetch.
  if (update_fields.size() < 2) return fail(agent, kCantFetchUpdate);
  const std::string name = update_fields[0].substr(0, 299);
  const std::string source = update_fields[1].substr(0, 299);
  if (agent.verbose()) agent.append_history(source);
  // The name comes from a form: it may only name a file inside `plugins`.
  if (!platform::is_plain_file_name(name)) return fail(agent, kCantFindUpdate);
  if (!fetch_update(agent, source)) return fail(agent, kCantFetchUpdate);

  if (!platform::ascii_iends_with(source, ".zip")) {
    if (!install_plugin(agent, kUpdateFile, name, source)) return fail(agent, kCantFindUpdate);
    agent.message_box(kUpdatedCaption, kUpdateInstalled);
    return true;
  }
  // Files of an earlier update must not pass for this archive's.
  remove_unpacked_files();
  std::error_code error;
  fs::create_directory(work_files::kUnzipFolder, error);
  const std::string unpacked = std::string(work_files::kUnzipFolder) + "/" + name;
  if (launch_program(
          agent, "tools", "unzip.exe",
          std::string("-o -j \"") + kUpdateFileName + "\" -d " + work_files::kUnzipFolderName, "",
          kUnzipTimeoutSeconds, 0, LaunchReport::kHistory) != 0 ||
      !fs::is_regular_file(unpacked, error) || !install_plugin(agent, unpacked, name, source)) {
    return fail(agent, kCantFindUpdate);
  }
  agent.message_box(kUpdatedCaption, kUpdateInstalled);
  remove_unpacked_files();
  return true;
}
