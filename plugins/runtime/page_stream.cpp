// Opening (in the Docs' code page), repositioning and copying pages.
#include "plugins/runtime/page_stream.h"

#include "platform/paths.h"
#include "plugins/runtime/page_charset.h"

namespace plugin {

namespace {

// A declaration in the first 1024 bytes decides alone; only an undeclared page is scanned whole
// for multi-byte UTF-8. The page is rewound after each read, so the caller starts from byte 0.
bool is_utf8_page(std::FILE* page) {
  char start[kCharsetDeclarationBytes];
  size_t count = std::fread(start, 1, sizeof start, page);
  DeclaredCharset declared = declared_charset(std::string_view(start, count));
  std::rewind(page);
  if (declared != DeclaredCharset::kNone) return declared == DeclaredCharset::kUtf8;
  bool found = is_multibyte_utf8(page);
  std::rewind(page);
  return found;
}

// The page as it is, or, in UTF-8, its Windows-1252 conversion in an unnamed temporary file.
platform::FileHandle in_docs_code_page(platform::FileHandle page) {
  // A page that failed to open, or that is not UTF-8, is passed on unchanged.
  if (!page || !is_utf8_page(page.get())) return page;
  platform::FileHandle converted(std::tmpfile());
  // If the temporary file can't be made, or the conversion or the flush fails, the original page
  // is rewound and read as it is.
  if (!converted || !convert_utf8_to_windows1252(page.get(), converted.get()) ||
      std::fflush(converted.get()) != 0) {
    std::rewind(page.get());
    return page;
  }
  // Rewound so that reading starts at the first converted byte.
  std::rewind(converted.get());
  return converted;
}

}  // namespace

PageStream::PageStream(std::string_view path, Mode mode)
    : file_(in_docs_code_page(
          platform::FileHandle(std::fopen(platform::native_path(path).c_str(), "rbe")))),
      mode_(mode) {}

// The bytes are kept behind a unique_ptr, so the buffer that fmemopen reads keeps its address when
// the PageStream is returned or moved.
PageStream PageStream::from_bytes(std::string_view bytes, Mode mode) {
  PageStream page;
  page.bytes_ = std::make_unique<std::string>(bytes);
  page.file_.reset(fmemopen(page.bytes_->data(), page.bytes_->size(), "rb"));
  page.mode_ = mode;
  return page;
}

// position_ changes only when the seek succeeds. Positions count raw bytes even in text mode, so
// any value that position() gave can be sought back to.
bool PageStream::seek(long position) {
  if (!file_ || position < 0 || std::fseek(file_.get(), position, SEEK_SET) != 0) return false;
  position_ = position;
  return true;
}

// Copies raw bytes and bypasses get()'s CR LF handling; position_ advances by each count, so
// afterwards it equals the page's length.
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
