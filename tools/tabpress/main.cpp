// Tabpress.exe: turns a folio source text into a Doc database that shows its table.
#include <string_view>
#include <vector>

#include "tools/tabpress/tabpress.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return tabpress::run_tabpress(args);
}
