// The marker seeker: a look-ahead window slid one position at a time over the page.
#include "plugins/runtime/seek_to_occurrence.h"

#include "plugins/runtime/look_ahead.h"

namespace plugin {

int seek_to_occurrence(PageStream& page, std::string_view marker, int n, bool stop_at_start) {
  LookAhead window(page);
  while (true) {
    if (!marker.empty() && window.starts_with_folded(marker)) {
      if (--n < 1) {
        page.seek(window.offset(stop_at_start ? 0 : static_cast<int>(marker.size())));
        return 0;
      }
    }
    window.drop();
    if (window.at_end()) return -1;
  }
}

}  // namespace plugin
