// Finding the page clipper's settings in params.in by their captions.
#include "plugins/clippage/settings.h"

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
}

}  // namespace clippage
