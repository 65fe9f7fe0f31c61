#include "shell/linked_application_choice.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "port/bundle.h"
#include "port/desktop_entry.h"

namespace fs = std::filesystem;

namespace {

// A slot holds 261 bytes with its terminating zero.
constexpr std::size_t kLongestLinkedPath = 260;
constexpr std::string_view kEntrySuffix = ".desktop";

bool IsEntry(const fs::path& path) { return path.extension() == kEntrySuffix; }

std::vector<fs::path> SplitFolders(const char* list) {
  std::vector<fs::path> out;
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ':');)
    if (!item.empty() && fs::path(item).is_absolute()) out.push_back(item);
  return out;
}

// X.app/Contents/MacOS/x: the bundle's Info.plist two folders up.
std::optional<fs::path> BundleInfoPlist(const fs::path& executable) {
  const fs::path macos = executable.parent_path();
  const fs::path contents = macos.parent_path();
  if (macos.filename() != "MacOS" || contents.filename() != "Contents") return std::nullopt;
  const fs::path info = contents / "Info.plist";
  std::error_code ec;
  if (!fs::is_regular_file(info, ec)) return std::nullopt;
  return info;
}

}  // namespace

std::vector<fs::path> ApplicationFolders() {
  std::vector<fs::path> folders;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (dataHome && fs::path(dataHome).is_absolute())
    folders.push_back(fs::path(dataHome) / "applications");
  else if (home && *home)
    folders.push_back(fs::path(home) / ".local/share/applications");
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  for (const fs::path& dir : SplitFolders(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share"))
    folders.push_back(dir / "applications");
  return folders;
}

std::optional<ChosenApplication> ReadChosenApplication(const fs::path& path) {
  const std::string linked = path.string();
  if (linked.empty() || linked.size() > kLongestLinkedPath) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  ChosenApplication app;
  app.linkedPath = linked;
  app.displayName = path.filename().string();
  if (IsEntry(path)) {
    const auto entry = port::process::ReadDesktopEntry(path);
    if (!entry || entry->type != "Application" || !port::process::SplitExec(entry->exec)) return std::nullopt;
    if (!entry->name.empty()) app.displayName = entry->name;
    app.identifier = path.stem().string();
    return app;
  }
  if (::access(path.c_str(), X_OK) != 0) return std::nullopt;
  if (const auto info = BundleInfoPlist(path)) {
    app.identifier = port::PlistString(*info, "CFBundleIdentifier").value_or("");
    app.version = port::PlistString(*info, "CFBundleShortVersionString");
  }
  return app;
}

std::string LinkedApplicationDisplayName(const std::string& linkedPath) {
  if (linkedPath.empty()) return {};
  if (const auto app = ReadChosenApplication(linkedPath)) return app->displayName;
  return fs::path(linkedPath).filename().string();
}
