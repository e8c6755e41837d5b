// clipbid.exe: the results of an auction search as a Doc.
#include "plugins/clipstock/site.h"

int main(int argc, char** argv) {
  return clipstock::run(argc, argv, clipstock::kAuctionSite);
}
