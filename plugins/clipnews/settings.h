// The news clipper's settings record, with its built-in defaults, and its reading from
// params.in.
#pragma once

#include "plugins/clipnews/categories.h"

namespace clipnews {

enum Format { kLectiva = 0, kGenericDoc = 1 };

struct Settings {
  int categories[kCategoryCount] = {};  // 1: the category is chosen
  int suffix[2] = {};                   // "Add Date to Name", "Add Time to Name"
  int format = kLectiva;

  bool chosen(size_t category) const { return category < kCategoryCount && categories[category]; }
  bool add_date() const { return suffix[0] != 0; }
  bool add_time() const { return suffix[1] != 0; }
  bool generic_doc() const { return format == kGenericDoc; }
};

void read_settings(Settings& settings);

}  // namespace clipnews
