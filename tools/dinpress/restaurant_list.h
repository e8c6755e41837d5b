// Reads a restaurant list record by record: comments at the very start are skipped, an
// optional label block gives the first record and the labels, and each entry gives one
// record with its keyword masks.
#pragma once

#include <optional>
#include <string>

#include "tools/dinpress/labels.h"
#include "tools/dinpress/list_lines.h"

namespace dinpress {

struct ListRecord {
  std::string bytes;
  // An entry whose type keyword line matched no category: its name and the number of its
  // type keyword line, for the error report.
  bool lacks_category = false;
  int type_line = 0;
  std::string name;
};

class RestaurantList {
 public:
  explicit RestaurantList(const std::string& path) : lines_(path) {}

  bool is_open() const { return lines_.is_open(); }

  // The next record; false when the list holds no more. A separator line that no entry
  // follows gives no record.
  bool next(ListRecord& record);

 private:
  void skip_comments();
  std::string read_stored(size_t buffer_size);
  void read_label_block(ListRecord& record);
  void read_entry(const std::string& name_line, ListRecord& record);

  ListLines lines_;
  Labels labels_ = default_labels();
  bool started_ = false;
  bool at_end_ = false;
  std::optional<std::string> first_line_;  // the first line after the comments
};

}  // namespace dinpress
