// The link list (clipwork.tmp) that the second pass writes and both later passes read: for
// each category a line "$CAT=" and its name, then for each story link found for it a line
// "$LINK=" and the address and a line "$TAG=" and the link's title; a line "$END" at the end.
#pragma once

#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace clipnews {

// The list's lines are read with room for 499 characters; a longer one reads as several.
inline constexpr size_t kLinkListLineBuffer = 500;

class LinkListReader {
 public:
  enum class Kind { kCategory, kLink, kTag, kOther };

  struct Line {
    Kind kind = Kind::kOther;
    std::string text;   // what follows the "=" of a "$CAT=", "$LINK=" or "$TAG=" line
    int category = -1;  // the category the line belongs to, counted from 0 (-1: before the first)
  };

  explicit LinkListReader(std::string_view path) : reader_(path) {}

  // The next line before the "$END" line; false at "$END" or the end of the file.
  bool next(Line& line);

 private:
  platform::TextReader reader_;
  int category_ = -1;
};

}  // namespace clipnews
