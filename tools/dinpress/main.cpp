// Dinpress.exe: builds a restaurant database from a restaurant list.
#include <string>
#include <vector>

#include "tools/dinpress/dinpress.h"

int main(int argc, char** argv) {
  return dinpress::run(std::vector<std::string>(argv, argv + argc));
}
