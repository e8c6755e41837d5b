// The registry file: finding it, reading a value, and changing one by rewriting the file.
#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_handle.h"
#include "platform/file_writer.h"
#include "platform/registry_file.h"

namespace platform {

namespace {

constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

// A value's place: the key path as the file writes it, and the value name.
struct ValuePlace {
  std::string key;
  std::string name;
  // Every key from the first below the root to `key`.
  std::vector<std::string> keys_on_the_way;
};

ValuePlace split_value_path(std::string_view path) {
  ValuePlace place;
  place.key = kRoot;
  size_t start = 0;
  while (true) {
    size_t cut = path.find('\\', start);
    if (cut == std::string_view::npos) {
      place.name = path.substr(start);
      return place;
    }
    // An empty component opens the same key again.
    if (cut > start) {
      place.key += "\\";
      place.key += path.substr(start, cut - start);
      place.keys_on_the_way.push_back(place.key);
    }
    start = cut + 1;
  }
}

// The file's text; an absent file reads as an empty registry. False if it can't be read.
bool read_registry_text(const std::string& path, std::string& text) {
  text.clear();
  FileHandle file(std::fopen(path.c_str(), "rbe"));
  if (!file) return errno == ENOENT;
  char buffer[16384];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, count);
  return !std::ferror(file.get());
}

// The registry as it is now: an empty one if there is no file yet; nothing if the file
// can't be read or isn't a registry file.
std::optional<RegistryFile> load_registry(const std::string& path) {
  std::string text;
  if (path.empty() || !read_registry_text(path, text)) return std::nullopt;
  if (text.empty()) return RegistryFile{};
  return parse_registry_file(text);
}

// The registry as last parsed, with what identified the file then. A rewrite renames a new
// file into place, so another inode, size or modification time means another text; the same
// ones mean the parse can be used again instead of reading the whole file for every value.
struct ParsedRegistry {
  std::string path;
  bool existed = false;
  struct stat info {};
  std::optional<RegistryFile> registry;
};

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Calls `use` with the registry as it is now (nothing if it can't be read), parsing the file
// only if it changed since the last call.
template <typename Use>
auto with_registry(Use use) {
  static std::mutex guard;
  static ParsedRegistry parsed;
  std::lock_guard lock(guard);
  const std::string path = registry_file_path();
  struct stat info {};
  const bool exists = !path.empty() && stat(path.c_str(), &info) == 0;
  if (path.empty() || path != parsed.path || exists != parsed.existed ||
      (exists && !same_file(info, parsed.info))) {
    parsed.path = path;
    parsed.existed = exists;
    parsed.info = info;
    parsed.registry = load_registry(path);
  }
  return use(parsed.registry);
}

// Creates the missing folders of `path`'s folder, private to the user.
void make_parent_folders(const std::string& path) {
  for (size_t cut = path.find('/', 1); cut != std::string::npos; cut = path.find('/', cut + 1)) {
    mkdir(path.substr(0, cut).c_str(), 0700);
  }
}

struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) close(fd);
  }
};

// Opens the registry's temporary file (one fixed name beside it) and holds it locked: the
// holder is the one writer of the registry until it closes. A temporary file that a killed
// writer left is taken over; one that a writer renamed away while this waited is not the
// temporary file any more, and is let go.
int lock_temporary_file(const std::string& temporary) {
  while (true) {
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat held {
    }, named{};
    if (flock(fd, LOCK_EX) != 0 || fstat(fd, &held) != 0) {
      close(fd);
      return -1;
    }
    if (stat(temporary.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino) {
      return fd;
    }
    close(fd);
  }
}

// Writes `text` into the locked temporary file and renames it over the registry, so that a
// reader sees either the old registry or the new one, then syncs the folder so that the
// rename survives a power cut.
bool replace_registry_text(int fd, const std::string& temporary, const std::string& path,
                           const std::string& text) {
  bool written = ftruncate(fd, 0) == 0 && fchmod(fd, 0600) == 0;
  for (size_t done = 0; written && done < text.size();) {
    ssize_t count = write(fd, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0)
      written = false;
    else
      done += static_cast<size_t>(count);
  }
  written = written && fsync(fd) == 0;
  if (written && rename(temporary.c_str(), path.c_str()) == 0) {
    (void)sync_folder_of(path);
    return true;
  }
  unlink(temporary.c_str());
  return false;
}

// Reads, changes and writes back the registry; `change` returns false to leave it alone.
// Writers take turns, each reading what the one before it wrote.
template <typename Change>
int change_registry(Change change) {
  std::string path = registry_file_path();
  if (path.empty()) return -1;
  make_parent_folders(path);
  const std::string temporary = partial_path(path);
  FdCloser locked{lock_temporary_file(temporary)};
  if (locked.fd < 0) return -1;
  std::optional<RegistryFile> registry = load_registry(path);
  bool done = false;
  if (registry && !change(*registry)) {
    done = true;
    unlink(temporary.c_str());
  } else if (registry) {
    done = replace_registry_text(locked.fd, temporary, path, format_registry_file(*registry));
  } else {
    unlink(temporary.c_str());
  }
  return done ? 0 : -1;
}

}  // namespace

std::string registry_file_path() {
  const char* chosen = std::getenv("PELLIVER_REGISTRY");
  if (chosen && *chosen) return chosen;
  std::string config;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') {
    config = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return "";
    config = std::string(home) + "/.config";
  }
  return config + "/pelliver/registry.reg";
}

int read_setting(std::string_view path, RegistryValue& value) {
  const ValuePlace place = split_value_path(path);
  return with_registry([&](std::optional<RegistryFile>& registry) {
    if (!registry) return -1;
    RegistryKey* key = registry->find_key(place.key);
    RegistryEntry* entry = key ? key->find_value(place.name) : nullptr;
    if (!entry) return -1;
    value.type = entry->type;
    value.data = entry->data;
    return 0;
  });
}

int read_setting(std::string_view path, void* buffer, size_t size) {
  RegistryValue value;
  if (read_setting(path, value) != 0 || value.data.size() > size) return -1;
  if (!value.data.empty()) std::memcpy(buffer, value.data.data(), value.data.size());
  return 0;
}

int read_setting(std::string_view path, std::string& text, size_t capacity) {
  RegistryValue value;
  if (read_setting(path, value) != 0 || value.data.size() > capacity) return -1;
  text = value.data.substr(0, value.data.find('\0'));
  return 0;
}

int read_setting(std::string_view path, uint32_t& number) {
  unsigned char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(number >> (8 * i));
  if (read_setting(path, bytes, sizeof bytes) != 0) return -1;
  number = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  return 0;
}

int write_setting(std::string_view path, const void* data, size_t size, uint32_t type) {
  ValuePlace place = split_value_path(path);
  RegistryEntry entry;
  entry.name = place.name;
  entry.type = type;
  entry.data.assign(static_cast<const char*>(data), size);
  return change_registry([&](RegistryFile& registry) {
    // Keys on the way that aren't there yet are created, each as its own section.
    for (const std::string& key : place.keys_on_the_way) {
      if (!registry.has_key(key)) registry.make_key(key);
    }
    RegistryKey& key = registry.make_key(place.key);
    if (RegistryEntry* existing = key.find_value(place.name)) {
      *existing = entry;
    } else {
      key.entries.push_back(entry);
    }
    return true;
  });
}

int write_setting_text(std::string_view path, std::string_view text) {
  std::string data(text);
  data.push_back('\0');
  return write_setting(path, data.data(), data.size(), REG_SZ);
}

int write_setting_dword(std::string_view path, uint32_t number) {
  unsigned char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(number >> (8 * i));
  return write_setting(path, bytes, sizeof bytes, REG_DWORD);
}

int delete_setting(std::string_view path) {
  ValuePlace place = split_value_path(path);
  return change_registry([&](RegistryFile& registry) {
    RegistryKey* key = registry.find_key(place.key);
    RegistryEntry* entry = key ? key->find_value(place.name) : nullptr;
    if (!entry) return false;
    key->entries.erase(key->entries.begin() + (entry - key->entries.data()));
    return true;
  });
}

}  // namespace platform
