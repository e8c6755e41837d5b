// Finding the restaurant clipper's settings in params.in by their captions and first options.
#include "plugins/dedozozu/settings.h"

#include "plugins/dedozozu/texts.h"
#include "plugins/runtime/read_params.h"

namespace dedozozu {

void split_place(std::string_view place, std::string& city, std::string& state) {
  constexpr std::string_view kEncodedBlank = "%20";
  size_t i = 0;
  while (i < place.size() && place[i] == ' ') ++i;
  city.clear();
  bool full = false;  // the city is cut where the next character no longer fits
  for (; i < place.size() && place[i] != ','; ++i) {
    std::string_view piece = place[i] == ' ' ? kEncodedBlank : place.substr(i, 1);
    full = full || city.size() + piece.size() > kCityBuffer - 1;
    if (!full) city.append(piece);
  }
  state.clear();
  if (i == place.size()) return;
  for (++i; i < place.size() && place[i] == ' ';) ++i;
  state = place.substr(i, 2);
}

void read_settings(Settings& s) {
  // A line never holds a line end, so this value tells that no place was read.
  const std::string kNoPlace = "\n";
  std::string place = kNoPlace;
  const plugin::TextLabel texts[] = {
      {kNameCaption, &s.name, kNameBuffer},
      {kPlaceCaption, &place, kPlaceBuffer},
  };
  const plugin::GroupLabel groups[] = {
      {kSearchOption, {&s.search, 1}, false},
      {kFormatOption, {&s.format, 1}, false},
  };
  plugin::read_params({texts, groups});
  if (place == kNoPlace) return;
  s.place = place;
  split_place(s.place, s.city, s.state);
}

}  // namespace dedozozu
