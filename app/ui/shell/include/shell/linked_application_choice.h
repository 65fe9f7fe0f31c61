#pragma once
// What the preferences learn of an application the user links to an image type. On this system an
// application is a desktop entry (Type=Application with an Exec line) or an executable file; an
// executable inside an application bundle (X.app/Contents/MacOS/x) also has the bundle's identifier
// and short version. Toolkit-free.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ChosenApplication {
  std::string displayName;  // the entry's Name, else the file name
  std::string linkedPath;   // what the slot stores: the entry's or the executable's path
  std::string identifier;   // the entry's ID (its file name without ".desktop"), the bundle's, or empty
  std::optional<std::string> version;  // the bundle's short version; entries have none
};

// The XDG applications folders the panel opens in, the user's first.
std::vector<std::filesystem::path> ApplicationFolders();
// None when it cannot be linked: unreadable, an entry that is no application or has no Exec, a
// file that is not executable, or a path longer than the slot's 260 bytes.
std::optional<ChosenApplication> ReadChosenApplication(const std::filesystem::path& path);
// The name a stored slot shows: the application's, or the path's file name when it is unreadable.
std::string LinkedApplicationDisplayName(const std::string& linkedPath);
