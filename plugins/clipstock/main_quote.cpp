// clipstock.exe: quotes of the user's ticker symbols as a Doc or a folio.
#include "plugins/clipstock/site.h"

int main(int argc, char** argv) {
  return clipstock::run(argc, argv, clipstock::kQuoteSite);
}
