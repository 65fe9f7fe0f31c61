/*
 * Lists, adds and removes login items directly on the autostart folder; the object holds only the
 * folder's path, so each call sees what is on disk at that moment. Snapshot sends each entry
 * through ReadEntry and ResolveDesktopEntry, while Insert picks a free name and writes the text of
 * DesktopEntryFor. Remove takes an item as Snapshot returned it and relies on the folder path
 * being in the form the constructor gives it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "port/loginitems.h"
#include "port/paths.h"

namespace fs = std::filesystem;

namespace port {
namespace {

constexpr std::uintmax_t kLargestEntry = 64 * 1024;  // a desktop entry is a few lines

std::optional<std::string> ReadEntry(const fs::path& file) {
  std::error_code ec;
  // symlink_status does not follow links, so a symlinked entry is left out. When file_size fails
  // it returns the largest value, which the limit also refuses.
  if (!fs::is_regular_file(fs::symlink_status(file, ec)) || fs::file_size(file, ec) > kLargestEntry || ec)
    return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file name of the application's own that no entry uses yet.
fs::path FreeEntryName(const fs::path& folder, const std::string& applicationPath) {
  // "/opt/My App.app" gives My_App.desktop, then My_App-2.desktop if that is taken. A stem with a
  // leading dot gets a prefix, so the entry is not a hidden file.
  std::string stem = fs::path(applicationPath).stem().string();
  std::replace_if(stem.begin(), stem.end(), [](char c) { return c == '/' || c == ' ' || c == '\0'; }, '_');
  if (stem.empty() || stem[0] == '.') stem = "login-item" + stem;
  std::error_code ec;
  fs::path candidate = folder / (stem + ".desktop");
  // Looks at the link itself, so a dangling symlink also counts as a used name.
  for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n)
    candidate = folder / (stem + "-" + std::to_string(n) + ".desktop");
  return candidate;
}

// Writes the entry through a private temporary file renamed into place.
bool WriteEntry(const fs::path& file, const std::string& text) {
  // In the same folder, so the rename stays on one file system; without the .desktop extension,
  // Snapshot passes over it.
  std::string tmp = (file.parent_path() / ".login-item-XXXXXX").string();
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return false;
  // mkstemp creates the file readable by its owner only. A short write counts as failure.
  bool ok = ::fchmod(fd, 0644) == 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // close stands first so that it runs even after a failed write.
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(tmp.c_str(), file.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

}  // namespace

// Remove compares this path with an entry's parent path, which has no trailing slash.
LoginItemList::LoginItemList(fs::path autostartFolder) : folder_(autostartFolder.lexically_normal()) {
  if (!folder_.has_filename() && folder_.has_parent_path() && folder_ != folder_.root_path())
    folder_ = folder_.parent_path();  // "x/" is "x"
}

LoginItemList LoginItemList::User() { return LoginItemList(ConfigHome() / "autostart"); }

std::vector<LoginItem> LoginItemList::Snapshot() const {
  std::vector<fs::path> files;
  std::error_code ec;
  // A missing folder sets ec and gives an empty list; an error midway keeps the files found so
  // far.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".desktop") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  std::vector<LoginItem> items;
  for (const fs::path& f : files) {
    const std::optional<std::string> text = ReadEntry(f);
    if (!text) continue;
    if (std::optional<std::string> app = ResolveDesktopEntry(*text)) items.push_back({f, *app});
  }
  return items;
}

bool LoginItemList::Insert(const std::string& applicationPath) const {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // A folder that is itself a symlink is refused.
  if (ec || !fs::is_directory(fs::symlink_status(folder_, ec))) return false;
  return WriteEntry(FreeEntryName(folder_, applicationPath), DesktopEntryFor(applicationPath));
}

bool LoginItemList::Remove(const LoginItem& item) const {
  if (item.entryFile.parent_path() != folder_) return false;  // only entries of this list
  return ::unlink(item.entryFile.c_str()) == 0;
}

}  // namespace port
