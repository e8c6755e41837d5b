// clipsoft.exe: the software site's new and updated software and news as a Doc.
#include "plugins/clipsoft/site.h"

int main(int argc, char** argv) {
  return clipsoft::run(argc, argv, clipsoft::kSoftSite);
}
