// The cuisine table and its lookup. Keywords may end with a blank, which must then follow.
#include "plugins/dedozozu/cuisines.h"

#include <optional>

#include "platform/ascii.h"

namespace dedozozu {

// Lookups take the first match, so row order decides: an earlier row wins over a later one whose
// code or keyword also fits. A parent names its row by a text that begins with that row's code.
// For example, "LATIN_AMERICAN" begins with "LATIN" and so leads to row 3, and "EAST_ASIA" leads
// to row 30. An empty parent leads to row 0. Keyword slots left out stay empty.
const std::array<Cuisine, kCuisineCount> kCuisines{{
    {"Unfiled", "Other", "", {}},
    {"American", "American", "Other", {"Diner", "Hamburger", "Burger", "America"}},
    {"Meditrrn", "Mediterranean", "Other", {}},
    {"Latin", "LATIN", "Other", {"Las ", "Los ", "Cantina", "Villa "}},
    {"African", "African", "Other", {}},
    {"MidEast", "MIDDLE_EAST", "Other", {}},
    {"Asian", "Asian", "Other", {"Asia"}},
    {"European", "European", "Other", {}},
    {"Caf\xE9s", "CAFES", "Other", {"Cafe", "Caf\xE9s", "Caffe"}},
    {"Bars", "BARS", "Other", {"Bar ", "Brew"}},
    {"Deli", "DELI", "Other", {"Deli"}},
    {"Seafood", "Seafood", "Other", {"Oyster", "Crab", "Lobster", "Fish"}},
    {"French", "French", "European", {"France", "Le ", "Les ", "Chalet"}},
    {"Italian", "Italian", "European", {"Ital", "Rome", "Venice", "Piazza"}},
    {"German", "German", "European", {"Hof ", "brau "}},
    {"English", "English", "European", {"British", "Britain", "England", "Pub "}},
    {"Greek", "Greek", "Mediterranean", {"Greece"}},
    {"Mexican", "Mexican", "LATIN_AMERICAN", {"Taqueria", "Mexico", "Taco", "Burrito"}},
    {"Veggie", "Vegetarian", "Health Foods", {"Vegan", "Veggie"}},
    {"BBQ", "BBQ", "American", {"Ribs"}},
    {"Fastfood", "Fastfood", "American", {}},
    {"Canjun", "Canjun/Creole", "American", {"Louisiana", "New Orleans", "Cajun"}},
    {"Steak", "Steak", "American", {"Steer", "Beef"}},
    {"Breakfast", "Pancakes", "American", {"Breakfast", "Waffle", "Omelete"}},
    {"Chinese", "Chinese", "EAST_ASIA", {"China", "Mandarin", "Hong", "Dim "}},
    {"Japanese", "Japanese", "EAST_ASIA", {"Japan", "Sushi", "Fuji", "Tokyo"}},
    {"Korean", "Korean", "EAST_ASIA", {"Korea"}},
    {"Thai", "Thai", "SOUTHEAST_ASIA", {}},
    {"Indian", "Indian", "SOUTHERN_ASIA", {"India", "Curry"}},
    {"CentralAsia", "CENTRAL_ASIA", "Asian", {}},
    {"Far East", "EAST_ASIA", "Asian", {}},
    {"South Asian", "SOUTHERN_ASIA", "Asian", {}},
    {"S.E. Asian", "SOUTHEAST_ASIA", "Asian", {}},
    {"EastnEuro", "EASTERN_EUROPE", "European", {}},
    {"Dutch", "Dutch", "European", {"Holland"}},
    {"Scandi", "Scandinavia", "European", {}},
    {"Swiss", "Swiss", "European", {"Switzerland", "Fondue"}},
    {"Portugal", "Portuguese", "European", {"Portugal"}},
    {"Irish", "IRISH", "European", {"Ireland", "O'"}},
    {"Austrian", "Austrian", "European", {"Austria"}},
    {"Spanish", "Spanish", "European", {"Spain"}},
    {"Turkish", "Turkish", "Mediterranean", {"Turkey", "Istanbul"}},
    {"Scottish", "Scottish", "English", {"Scotland"}},
    {"Swedish", "Swedish", "Scandinavia", {"Sweden"}},
    {"Nepalese", "Nepalese", "CENTRAL_ASIA", {"Nepal"}},
    {"Tibetan", "Tibetan", "CENTRAL_ASIA", {"Tibet"}},
    {"Mongolian", "Mongolian", "CENTRAL_ASIA", {"Mongolia"}},
    {"Afghan", "Afghan", "CENTRAL_ASIA", {}},
    {"Pakistani", "Pakistani", "SOUTHERN_ASIA", {"Pakistan"}},
    {"Balinese", "Balinese", "SOUTHEAST_ASIA", {"Bali"}},
    {"Vietnam", "Vietnamese", "SOUTHEAST_ASIA", {"Vietnam"}},
    {"Singapore", "Singaporean", "SOUTHEAST_ASIA", {"Singapore"}},
    {"Cambodia", "Cambodian", "SOUTHEAST_ASIA", {"Cambodia"}},
    {"Indonesia", "Indonesian", "SOUTHEAST_ASIA", {"Indonesia"}},
    {"Malaysia", "Malaysian", "SOUTHEAST_ASIA", {"Malaysia"}},
    {"SriLankan", "Sri Lankan", "SOUTHEAST_ASIA", {}},
    {"Burmese", "Burmese", "SOUTHEAST_ASIA", {"Burma"}},
    {"SouthAmer", "South American", "LATIN_AMERICAN", {}},
    {"Caribbn", "Caribbean", "LATIN_AMERICAN", {}},
    {"Halal", "Halal", "MIDDLE_EAST", {"Egypt"}},
    {"Kebab", "Shish Kebab", "MIDDLE_EAST", {"Egypt"}},
    {"Arabian", "Arabian", "MIDDLE_EAST", {"Egypt"}},
    {"Persian", "Persian", "MIDDLE_EAST", {"Egypt"}},
    {"Lebanese", "Lebanese", "MIDDLE_EAST", {"Egypt"}},
    {"Moroccan", "MOROCCAN", "MIDDLE_EAST", {"Morocco"}},
    {"Egyptian", "Egyptian", "African", {"Egypt"}},
    {"Ethiopian", "ETHIOPIAN", "African", {"Ethiopia"}},
    {"Continent", "Continental", "European", {}},
    {"Basque", "Basque", "Spanish", {}},
    {"Brazilian", "Brazilian", "South American", {"Brazil", "Brasilian"}},
    {"Argentina", "Argentinian", "South American", {"Argentina"}},
    {"Jamaican", "Jamaican", "Caribbean", {"Jamaica"}},
    {"WestIndies", "West Indies", "Caribbean", {}},
    {"Bavarian", "Bavarian", "German", {"Bavaria"}},
    {"Russian", "Russian", "EASTERN_EUROPE", {}},
    {"Hungary", "Hungarian", "EASTERN_EUROPE", {}},
    {"Czech", "Czech", "EASTERN_EUROPE", {}},
    {"Pizza", "Pizza", "Italian", {"Pizzeria"}},
    {"Pasta", "Pasta", "Italian", {}},
    {"Peking", "Chinese-Peking", "Chinese", {"Peking"}},
    {"Shanghai", "Chinese-Shanghai", "Chinese", {"Shanghai"}},
    {"Szechuan", "Szechuan", "Chinese", {}},
    {"Australian", "Australian", "Other", {}},
    {"Healthy", "Health Foods", "Other", {"Health"}},
    {"Smorgasbord", "Smorgasbord", "Other", {}},
    {"Bakery", "BAKERY", "Other", {"Muffin", "Bread"}},
}};

namespace {

// An empty head would begin every text, so it is refused. This keeps empty keyword slots from
// matching anything. ASCII case is ignored, so "thai house" begins with "Thai".
bool begins_with(std::string_view text, std::string_view head) {
  return !head.empty() && platform::ascii_istarts_with(text, head);
}

// The first row whose code or a keyword begins `text`.
std::optional<size_t> row_for_word(std::string_view text) {
  // At one position of the name, rows are tried in table order, and within a row the code is tried
  // before its keywords.
  for (size_t row = 0; row < kCuisines.size(); ++row) {
    const Cuisine& cuisine = kCuisines[row];
    if (begins_with(text, cuisine.code)) return row;
    for (std::string_view keyword : cuisine.keywords)
      if (begins_with(text, keyword)) return row;
  }
  return std::nullopt;
}

}  // namespace

// The cuisine text is matched against codes only, and a match there wins over anything in the
// name. For example, "Vegetarian<br>" gives row 18 for "Joe's Diner" through the code
// "Vegetarian", although no name word fits any row.
size_t find_cuisine(std::string_view cuisine_text, std::string_view name) {
  for (size_t row = 0; row < kCuisines.size(); ++row)
    if (begins_with(cuisine_text, kCuisines[row].code)) return row;
  // word is always 0 or just past a blank, so substr stays in range; an empty name is tried once,
  // as an empty text, which matches nothing. Example: for "Joe's Burger Bar" with cuisine
  // "Unknown", no code begins "Unknown" and nothing begins "Joe's". From index 6, "Burger Bar"
  // matches American's keyword "Burger", giving row 1 before "Bar " at index 13 is ever tried.
  for (size_t word = 0; word <= name.size();) {
    if (std::optional<size_t> row = row_for_word(name.substr(word))) return *row;
    // Keywords are tried only at word starts. A keyword that ends in a blank needs a blank after
    // the word, so "Las " fits "Las Palmas" but not "Lasagna".
    size_t blank = name.find(' ', word);
    if (blank == name.npos) break;
    word = blank + 1;
  }
  // Row 0 takes whatever matched nothing. This includes an empty text with an empty name, which is
  // how an empty parent folds into row 0.
  return 0;
}

}  // namespace dedozozu
