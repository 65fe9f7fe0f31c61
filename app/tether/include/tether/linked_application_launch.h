#pragma once
// How a saved image is opened in the application linked to its format: the program and its
// arguments, never a command line for a shell. A linked desktop entry runs its Exec line.
#include <optional>
#include <string>
#include <vector>

struct LinkedApplicationLaunch {
  std::string program;            // run from the search path when it has no slash
  std::vector<std::string> argv;  // argv[0] included
};

// linkedPath: the slot's stored path (an executable, or a ".desktop" entry); options: the slot's
// option text, split at blanks. None when nothing is linked or the entry cannot be run.
std::optional<LinkedApplicationLaunch> MakeLinkedApplicationLaunch(const std::string& linkedPath,
                                                                   const std::string& options,
                                                                   const std::string& imagePath);
