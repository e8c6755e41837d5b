// A work file that a pass writes as bytes (a Doc text, a folio source), with every write
// checked at the end: an unwritten file is never left behind half-written.
#pragma once

#include <cstdio>
#include <functional>
#include <string_view>

namespace plugin {

// Creates `file` (binary) and lets `fill` write into it. A file that can't be created is
// skipped without a message, as plug-ins skip the work a missing file needs: `fill` is not
// called and true is returned. False if a write or the close failed; the file is then removed.
[[nodiscard]] bool write_output_file(std::string_view file,
                                     const std::function<void(std::FILE*)>& fill);

// Writes `bytes` into `out`; a short write shows in the stream's error flag.
inline void put_bytes(std::FILE* out, std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), out);
}

}  // namespace plugin
