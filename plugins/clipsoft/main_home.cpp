// cliphome.exe: the maker's new products and restaurant lists as a Doc.
#include "plugins/clipsoft/site.h"

int main(int argc, char** argv) {
  return clipsoft::run(argc, argv, clipsoft::kHomeSite);
}
