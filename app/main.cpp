// Command line: picks a back end, wires it to the game, runs it.
#include <cstdio>

int main() {
  std::fputs("minibana: no back end yet\n", stderr);
  return 2;
}
