#pragma once
// The user's login items, kept as XDG autostart entries: one "<name>.desktop" file per item in
// <config home>/autostart. An item resolves to the application path its entry names.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace port {

struct LoginItem {
  std::filesystem::path entryFile;  // the .desktop file
  std::string applicationPath;      // what the item resolves to
};

class LoginItemList {
 public:
  // The list of the folder (tests pass a temporary one).
  explicit LoginItemList(std::filesystem::path autostartFolder);
  // The user's list: ConfigHome()/autostart.
  static LoginItemList User();

  // The items that resolve, in the order of their entry file names (autostart entries have no
  // order of their own); entries that do not resolve (unreadable, too large, no application path)
  // are left out.
  std::vector<LoginItem> Snapshot() const;
  // Adds an entry for the application under a file name no entry uses; false when it cannot be written.
  bool Insert(const std::string& applicationPath) const;
  // Removes the item's entry; false when it cannot be removed.
  bool Remove(const LoginItem& item) const;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// The application path of one desktop entry's text: its X-Capdeck-Path key, else the first word
// of its Exec line (desktop-entry quoting undone); nothing when neither is there.
std::optional<std::string> ResolveDesktopEntry(const std::string& text);
// The desktop entry that starts applicationPath at login.
std::string DesktopEntryFor(const std::string& applicationPath);

}  // namespace port
