// The restaurant clipper's settings record, with its built-in defaults, and its reading from
// params.in.
#pragma once

#include <string>
#include <string_view>

#include "plugins/dedozozu/site.h"

namespace dedozozu {

enum Format { kRestaurantList = 0, kLectivaDocument = 1, kGenericDocument = 2 };

// Buffer sizes of the settings: a value keeps one character less.
inline constexpr size_t kNameBuffer = 200;
inline constexpr size_t kPlaceBuffer = 104;
inline constexpr size_t kCityBuffer = 104;

struct Settings {
  std::string name = "Restaurants";
  std::string place{site::kDefaultPlace};  // a ZIP code, or "City, ST"
  std::string city{site::kDefaultCity};    // as a search address writes it
  std::string state{site::kDefaultState};  // two characters
  int search = 1;                          // 0: by city; 1, 2, 3: by ZIP code within 0, 5, 10 miles
  int format = kRestaurantList;

  bool by_city() const { return search == 0; }
  int radius() const { return (search - 1) * 5; }
  // Any other number counts as the default, the restaurant list.
  Format output() const {
    return format == kLectivaDocument || format == kGenericDocument ? Format(format)
                                                                    : kRestaurantList;
  }
};

// The city and the state of a place written "City, ST": leading blanks skipped, every blank
// of the city written as "%20"; the state is the two characters after the comma and its
// blanks (none without a comma).
void split_place(std::string_view place, std::string& city, std::string& state);

void read_settings(Settings& settings);

}  // namespace dedozozu
