// Reading the link list line by line, counting its categories.
#include "plugins/clipnews/link_list.h"

namespace clipnews {

bool LinkListReader::next(Line& line) {
  std::string text;
  if (!reader_.is_open() || !reader_.read_line(text, kLinkListLineBuffer)) return false;
  // Reading stops at "$END", which yields false like the end of the file.
  if (text.starts_with("$END")) return false;
  line = Line{};
  if (text.starts_with("$CAT")) {
    // Raised before line.category is set, so a "$CAT" line carries its own number, 0 for the
    // first.
    ++category_;
    line.kind = Kind::kCategory;
    line.text = text.substr(text.starts_with("$CAT=") ? 5 : 4);
  } else if (text.starts_with("$LINK=")) {
    line.kind = Kind::kLink;
    line.text = text.substr(6);
  } else if (text.starts_with("$TAG=")) {
    line.kind = Kind::kTag;
    line.text = text.substr(5);
  } else {
    // Any other line, such as the rest of an overlong line, stays kOther with its whole text.
    line.text = text;
  }
  line.category = category_;
  return true;
}

}  // namespace clipnews
