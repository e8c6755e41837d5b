// Finding the page clipper's settings in params.in by their captions.
#include "plugins/clippage/settings.h"

#include <algorithm>

#include "plugins/clippage/texts.h"
#include "plugins/runtime/read_params.h"

namespace clippage {

void read_settings(Settings& s) {
  const plugin::TextLabel texts[] = {
      {kNameCaption, &s.name, kNameBuffer},
      {kStartMarkerCaption, &s.start_marker, kMarkerBuffer},
      {kEndMarkerCaption, &s.end_marker, kMarkerBuffer},
  };
  const plugin::GroupLabel groups[] = {
      {kStartOccurrenceOption, {&s.start_occurrence, 1}, false},
      {kEndOccurrenceOption, {&s.end_occurrence, 1}, false},
      {kFirstOption, s.options, true},
      {kFormatOption, {&s.format, 1}, false},
  };
  const plugin::TextAreaLines pages{&s.pages, kMaxPages};
  plugin::read_params({texts, groups, &pages});
  // A stored index outside the drop-down's range (a damaged or hand-edited task) is taken as
  // the nearest one the drop-down offers.
  s.start_occurrence = std::clamp(s.start_occurrence, 0, kLastOccurrence);
  s.end_occurrence = std::clamp(s.end_occurrence, 0, kLastOccurrence);
}

}  // namespace clippage
