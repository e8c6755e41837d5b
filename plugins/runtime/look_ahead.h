// The look-ahead window through which the marker seeker and the HTML converter read a page:
// the next input positions, each a byte or the end-of-input mark, compared at the window's
// start. Dropping positions reads as many new ones from the page. Every position remembers
// its byte position in the page, so a caller can put the page back exactly at (or after)
// what the window shows.
//
// The classic window is 32 positions. This one holds 64, so that every marker a setting can
// hold (up to 39 characters) is compared whole; what the first 32 positions show, and so
// every comparison of a text of up to 32 characters, is the same.
#pragma once

#include <array>
#include <string_view>

#include "platform/ascii.h"
#include "plugins/runtime/page_stream.h"

namespace plugin {

class LookAhead {
 public:
  static constexpr int kSize = 64;
  static constexpr int kEnd = -1;  // the end-of-input mark

  explicit LookAhead(PageStream& page) : page_(page) {
    for (int i = 0; i < kSize; ++i) read_into(i);
  }

  // Position i of the window (0 is its start): a byte 0..255 or kEnd.
  int operator[](int i) const { return bytes_[(head_ + i) & kMask]; }
  bool at_end() const { return bytes_[head_] == kEnd; }

  // Shifts the window left by k positions, reading k more from the page.
  void drop(int k = 1) {
    for (; k > 0; --k) {
      read_into(head_);
      head_ = (head_ + 1) & kMask;
      ++dropped_;
    }
  }

  // Whether the window begins with `text`, exactly or with ASCII letters folded.
  bool starts_with(std::string_view text, int at = 0) const {
    if (static_cast<int>(text.size()) + at > kSize) return false;
    for (size_t i = 0; i < text.size(); ++i)
      if ((*this)[at + static_cast<int>(i)] != static_cast<unsigned char>(text[i])) return false;
    return true;
  }
  bool starts_with_folded(std::string_view text, int at = 0) const {
    if (static_cast<int>(text.size()) + at > kSize) return false;
    for (size_t i = 0; i < text.size(); ++i) {
      int c = (*this)[at + static_cast<int>(i)];
      if (c == kEnd ||
          platform::ascii_lower(static_cast<char>(c)) != platform::ascii_lower(text[i]))
        return false;
    }
    return true;
  }

  // Byte position in the page of window position i (0 <= i <= kSize); at and after the end
  // of the page, the page's length.
  long offset(int i) const { return i >= kSize ? page_.position() : offsets_[(head_ + i) & kMask]; }

  // How many positions have been dropped since the window was filled: tells two places of
  // the page apart.
  long dropped() const { return dropped_; }

  PageStream& page() { return page_; }

 private:
  static constexpr int kMask = kSize - 1;

  void read_into(int slot) {
    offsets_[slot] = page_.position();
    bytes_[slot] = page_.get();  // EOF is kEnd
  }

  PageStream& page_;
  std::array<int, kSize> bytes_{};
  std::array<long, kSize> offsets_{};
  int head_ = 0;
  long dropped_ = 0;
};

static_assert(LookAhead::kEnd == EOF);

}  // namespace plugin
