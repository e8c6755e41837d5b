// Pelliver's entry point.
#include <cstdio>

int main() {
  std::fputs("Pelliver: the window program is not built yet\n", stderr);
  return 1;
}
