// Opening, repositioning and copying pages.
#include "plugins/runtime/page_stream.h"

#include "platform/paths.h"

namespace plugin {

PageStream::PageStream(std::string_view path, Mode mode)
    : file_(std::fopen(platform::native_path(path).c_str(), "rbe")), mode_(mode) {}

PageStream PageStream::from_bytes(std::string_view bytes, Mode mode) {
  PageStream page;
  page.bytes_ = std::make_unique<std::string>(bytes);
  page.file_.reset(fmemopen(page.bytes_->data(), page.bytes_->size(), "rb"));
  page.mode_ = mode;
  return page;
}

bool PageStream::seek(long position) {
  if (!file_ || position < 0 || std::fseek(file_.get(), position, SEEK_SET) != 0) return false;
  position_ = position;
  return true;
}

void PageStream::copy_rest_to(std::FILE* out) {
  if (!file_ || out == nullptr) return;
  char buffer[8192];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file_.get())) > 0) {
    std::fwrite(buffer, 1, n, out);
    position_ += static_cast<long>(n);
  }
}

}  // namespace plugin
