// Build tool: write_shortcut_defaults <file> writes the shipped "ShortcutDefault.plist".
#include <cstdio>

#include "port/plist.h"
#include "settings/shortcut_defaults.h"

// The exit status tells the build what happened: 0 for a written file, 1 for a failed write, 2 for
// a wrong argument count.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_shortcut_defaults <file>\n");
    return 2;
  }
  if (!port::plist::WriteDictionary(argv[1], settings::DefaultShortcutKeys())) {
    std::fprintf(stderr, "write_shortcut_defaults: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
