// The 57 entity rows, in the order they are searched.
#include "plugins/runtime/entity_table.h"

#include <array>

namespace plugin {

// The 57 in the type must be raised with every added row, because more initializers than that fail
// to compile. Rows are searched in this order, and each name keeps its ';', so a name matches only
// when its semicolon is present. Rows with an upper-case partner are indexed with the lower name
// first. While bold is in force, the converter writes the partner's code for either name. Rows
// with an empty partner carry upper_code 0, which is never written. The last eight rows with
// partners skip the tilde and ring letters, so those get no entry here.
static constexpr std::array<Entity, 57> kEntities{{
    {"plusmn;", 0xB1, "", 0},
    {"iexcl;", 0xA1, "", 0},
    {"szlig;", 0xDF, "", 0},
    {"sup1;", 0xB9, "", 0},
    {"sup2;", 0xB2, "", 0},
    {"sup3;", 0xB3, "", 0},
    {"cent;", 0xA2, "", 0},
    {"pound;", 0xA3, "", 0},
    {"curren;", 0xA4, "", 0},
    {"micro;", 0xB5, "", 0},
    {"yen;", 0xA5, "", 0},
    {"para;", 0xB6, "", 0},
    {"brvbar;", 0xA6, "", 0},
    {"middot;", 0xB7, "", 0},
    {"sect;", 0xA7, "", 0},
    {"cedil;", 0xB8, "", 0},
    {"uml;", 0xA8, "", 0},
    {"copy;", 0xA9, "", 0},
    {"ordm;", 0xBA, "", 0},
    {"ordf;", 0xAA, "", 0},
    {"raquo;", 0xBB, "", 0},
    {"laquo;", 0xAB, "", 0},
    {"frac14;", 0xBC, "", 0},
    {"not;", 0xAC, "", 0},
    {"frac12;", 0xBD, "", 0},
    {"shy;", 0xAD, "", 0},
    {"frac34;", 0xBE, "", 0},
    {"reg;", 0xAE, "", 0},
    {"iquest;", 0xBF, "", 0},
    {"macr;", 0xAF, "", 0},
    {"times;", 0xD7, "", 0},
    {"deg;", 0xB0, "", 0},
    {"div;", 0xF7, "", 0},
    {"amp;", 0x26, "", 0},
    {"gt;", 0x3E, "", 0},
    {"lt;", 0x3C, "", 0},
    {"quot;", 0x22, "", 0},
    {"agrave;", 0xE0, "Agrave;", 0xC0},
    {"aacute;", 0xE1, "Aacute;", 0xC1},
    {"acirc;", 0xE2, "Acirc;", 0xC2},
    {"auml;", 0xE4, "Auml;", 0xC4},
    {"ccedil;", 0xE7, "Ccedil;", 0xC7},
    {"egrave;", 0xE8, "Egrave;", 0xC8},
    {"eacute;", 0xE9, "Eacute;", 0xC9},
    {"ecirc;", 0xEA, "Ecirc;", 0xCA},
    {"igrave;", 0xEC, "Igrave;", 0xCC},
    {"iacute;", 0xED, "Iacute;", 0xCD},
    {"icirc;", 0xEE, "Icirc;", 0xCE},
    {"ntilde;", 0xF1, "Ntilde;", 0xD1},
    {"ograve;", 0xF2, "Ograve;", 0xD2},
    {"oacute;", 0xF3, "Oacute;", 0xD3},
    {"ocirc;", 0xF4, "Ocirc;", 0xD4},
    {"ouml;", 0xF6, "Ouml;", 0xD6},
    {"ugrave;", 0xF9, "Ugrave;", 0xD9},
    {"uacute;", 0xFA, "Uacute;", 0xDA},
    {"ucirc;", 0xFB, "Ucirc;", 0xDB},
    {"uuml;", 0xFC, "Uuml;", 0xDC},
}};

// The span views a static array that lives for the whole run, so the Entity pointers kept by the
// converter's index stay valid.
std::span<const Entity> entity_table() {
  return kEntities;
}

}  // namespace plugin
