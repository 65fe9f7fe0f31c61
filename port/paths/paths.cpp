/*
 * Resolves the per-user folders from the environment, with a fallback at each step. ConfigHome and
 * DataHome build on HomeDir, and UserDir looks in a file under ConfigHome. Nothing is cached, so a
 * changed variable takes effect on the next call.
 */
#include "port/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace port {
namespace {

fs::path AbsoluteFromEnv(const char* name) {
  const char* v = std::getenv(name);
  // An empty or relative value counts as unset.
  if (!v || v[0] != '/') return {};
  return fs::path(v);
}

// One value of user-dirs.dirs: a quoted text where "$HOME" may begin the path.
std::string UserDirValue(std::string value) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
  value = value.substr(1, value.size() - 2);
  const std::string home = "$HOME";
  if (value.compare(0, home.size(), home) == 0) {
    const std::string rest = value.substr(home.size());
    if (rest.empty()) return HomeDir().string();
    // With HOME=/home/u, "$HOME/Pictures" gives /home/u/Pictures, while "$HOMEX" is refused. The
    // slash is cut off because joining an absolute path would replace the home folder.
    return rest[0] == '/' ? (HomeDir() / rest.substr(1)).string() : std::string();
  }
  return !value.empty() && value[0] == '/' ? value : std::string();
}

}  // namespace

fs::path HomeDir() {
  if (fs::path home = AbsoluteFromEnv("HOME"); !home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
  return "/";
}

fs::path ConfigHome() {
  fs::path p = AbsoluteFromEnv("XDG_CONFIG_HOME");
  return p.empty() ? HomeDir() / ".config" : p;
}

fs::path DataHome() {
  fs::path p = AbsoluteFromEnv("XDG_DATA_HOME");
  return p.empty() ? HomeDir() / ".local" / "share" : p;
}

fs::path UserDir(const std::string& key, const std::string& fallback) {
  std::ifstream in(ConfigHome() / "user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    // The key must start the line and touch the "=", so commented lines do not match.
    if (line.compare(0, key.size() + 1, key + "=") != 0) continue;
    const std::string value = UserDirValue(line.substr(key.size() + 1));
    // An unusable value does not end the search; a later line may still supply one.
    if (!value.empty()) return value;
  }
  return HomeDir() / fallback;
}

}  // namespace port
