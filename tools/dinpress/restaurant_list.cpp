// Restaurant list parsing.
#include "tools/dinpress/restaurant_list.h"

#include <vector>

#include "platform/ascii.h"
#include "tools/dinpress/records.h"

namespace dinpress {
namespace {

// A line is a separator only when its first character is '>'. An empty line is not a separator, so
// inside notes or a label block it is kept as an empty line.
bool is_separator(const std::string& line) {
  return !line.empty() && line[0] == '>';
}

}  // namespace

// Marks the list as started and keeps the first line that does not begin with '#' in first_line_.
// If the file ends before such a line, first_line_ stays empty and at_end_ is set.
void RestaurantList::skip_comments() {
  started_ = true;
  std::string line;
  while (lines_.read(line, kShortLine)) {
    if (line[0] != '#') {
      first_line_ = std::move(line);
      return;
    }
  }
  at_end_ = true;
}

// A missing line (end of file) reads as an empty one.
std::string RestaurantList::read_stored(size_t buffer_size) {
  std::string line;
  if (!lines_.read(line, buffer_size)) {
    at_end_ = true;
    return {};
  }
  return stored_text(line);
}

// The first call reads past the comments. If that first line starts with "Custom" in any case, it
// yields the label record, and the labels read there decide the masks of every later entry.
// Otherwise that line is the first entry's name. Later calls read a fresh name line.
bool RestaurantList::next(ListRecord& record) {
  record = ListRecord{};
  std::string line;
  if (!started_) {
    skip_comments();
    if (!first_line_) return false;
    line = std::move(*first_line_);
    first_line_.reset();
    if (platform::ascii_istarts_with(line, "Custom")) {
      read_label_block(record);
      return true;
    }
  } else if (at_end_ || !lines_.read(line, kShortLine)) {
    at_end_ = true;
    return false;
  }
  read_entry(line, record);
  return true;
}

// Each label is cut to its kind's maximum length. The lines after the 5 attributes, up to a
// separator (which is consumed) or the end of the file, go into the record as they are stored.
void RestaurantList::read_label_block(ListRecord& record) {
  for (std::string& label : labels_.categories) {
    label = read_stored(kShortLine).substr(0, kCategoryLabelLength);
  }
  for (std::string& label : labels_.attributes) {
    label = read_stored(kShortLine).substr(0, kAttributeLabelLength);
  }
  std::vector<std::string> block_lines;
  std::string line;
  while (true) {
    if (!lines_.read(line, kLongLine)) {
      at_end_ = true;
      break;
    }
    if (is_separator(line)) break;
    block_lines.push_back(stored_text(line));
  }
  record.bytes = label_record(labels_, block_lines);
}

void RestaurantList::read_entry(const std::string& name_line, ListRecord& record) {
  record.name = stored_text(name_line);
  std::string type_line = read_stored(kShortLine);
  // A type line missing at the end of the file did not advance the line count, so 1 is added to
  // point past the last line read.
  record.type_line = lines_.line_number() + (at_end_ ? 1 : 0);
  uint16_t type_mask = keyword_mask(type_line, labels_.categories);
  // An empty type line, or one naming no category, gives mask 0.
  record.lacks_category = type_mask == 0;
  uint16_t attribute_mask = keyword_mask(read_stored(kShortLine), labels_.attributes);
  std::vector<std::string> notes;
  std::string line;
  // If the type or attribute line was already missing, at_end_ is set and the entry gets no notes.
  while (!at_end_) {
    if (!lines_.read(line, kLongLine)) {
      at_end_ = true;
    } else if (is_separator(line)) {
      break;
    } else {
      notes.push_back(stored_text(line));
    }
  }
  record.bytes = entry_record(type_mask, attribute_mask, record.name, notes);
}

}  // namespace dinpress
