// Output paths and copying files into an install folder or a folder target.
#include <cstdio>
#include <filesystem>

#include "agent/engine/hotsync.h"
#include "platform/ascii.h"
#include "platform/file_handle.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/wildcard.h"

namespace {

// The first bytes of a Palm database: its name (32 bytes, zero-ended), then the attribute
// word, whose low byte has bit 0 set for a resource database.
constexpr size_t kHeaderNameSize = 32;
constexpr size_t kHeaderBytesRead = 34;
constexpr unsigned char kResourceAttribute = 0x01;

bool is_ascii_letter_or_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Every character but ASCII letters and digits becomes an underscore.
std::string file_name_safe(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (!is_ascii_letter_or_digit(c)) c = '_';
  }
  return result;
}

bool is_palm_database_name(std::string_view name) {
  return name.size() > 4 &&
         (platform::ascii_iends_with(name, ".pdb") || platform::ascii_iends_with(name, ".prc"));
}

// The file name a Palm database is installed under: its header's name made file-name safe,
// with .prc for a resource database and .pdb otherwise. Empty if the header can't be read
// or names nothing; the file then keeps its own name. The file is read from its start and
// left there.
std::string name_from_header(std::FILE* file) {
  unsigned char header[kHeaderBytesRead];
  const bool read = std::fread(header, 1, sizeof header, file) == sizeof header;
  std::rewind(file);
  if (!read) return {};
  size_t length = 0;
  while (length < kHeaderNameSize && header[length] != 0) ++length;
  if (length == 0) return {};
  std::string name = file_name_safe(std::string_view(reinterpret_cast<char*>(header), length));
  return name + ((header[33] & kResourceAttribute) ? ".prc" : ".pdb");
}

// Copies the open `source` over `destination` through a temporary file beside it, so that
// the destination is never seen half written. A failed copy leaves nothing behind.
void copy_replacing(std::FILE* source, const std::string& destination) {
  namespace fs = std::filesystem;
  const fs::path to = platform::native_path(destination);
  const fs::path partial = platform::partial_path(to.string());
  platform::FileWriter writer(partial.string());
  char buffer[64 * 1024];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, source)) > 0 &&
         writer.write(std::string_view(buffer, got))) {
  }
  const bool copied = !std::ferror(source) && writer.close();
  std::error_code error;
  if (copied) fs::rename(partial, to, error);
  if (!copied || error) {
    fs::remove(partial, error);
    return;
  }
  (void)platform::sync_folder_of(to.string());
}

}  // namespace

std::string make_output_path(const Agent& agent, std::string_view target, std::string_view name) {
  const PalmUser* user = agent.palm.find_user(target);
  std::string folder = user ? user->install_path : std::string(target);
  if (name.empty()) return folder;
  if (name.front() == '"') name.remove_prefix(1);
  if (!name.empty() && name.back() == '"') name.remove_suffix(1);
  return folder + "/" + file_name_safe(name) + ".pdb";
}

bool target_given(Agent& agent, std::string_view target) {
  if (!target.empty()) return true;
  agent.append_history("! ERROR: The task has no target");
  return false;
}

void install_files(Agent& agent, std::string_view folder, std::string_view pattern, bool rename) {
  // Links are left out and not followed: a link a plug-in or an archive left in `work` must
  // not carry a file from elsewhere on this machine to the handheld.
  for (const std::string& source : platform::list_matching_files(pattern, platform::Links::kSkip)) {
    platform::FileHandle file = platform::open_regular_file(platform::native_path(source));
    if (!file) continue;
    std::string_view file_name = platform::file_name_part(source);
    std::string installed_name;
    if (rename && is_palm_database_name(file_name)) installed_name = name_from_header(file.get());
    if (installed_name.empty()) installed_name = file_name;
    std::string destination = std::string(folder) + "/" + installed_name;
    copy_replacing(file.get(), destination);
    if (agent.verbose()) agent.append_history("  Installing " + destination);
  }
}
