#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/profile.h"
#include "profile_lines.h"

namespace {

using platform::File;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The temporary copy: removed unless it replaced the profile.
class TempProfile {
 public:
  explicit TempProfile(const std::string& profilePath) {
    std::string tmpl = FolderOf(profilePath) + "/PRIVPROFXXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return;
    file_.reset(::fdopen(fd, "w"));
    if (!file_) {
      ::close(fd);
      ::unlink(tmpl.c_str());
      return;
    }
    path_ = tmpl;
  }
  ~TempProfile() {
    file_.reset();
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TempProfile(const TempProfile&) = delete;
  TempProfile& operator=(const TempProfile&) = delete;

  std::FILE* get() const { return file_.get(); }
  void Line(const std::string& text) { platform::WriteProfileLine(file_.get(), text); }
  // Replaces the profile in one step, keeping its permission bits; false leaves it as it was.
  bool ReplaceProfile(const std::string& profilePath, mode_t mode) {
    const bool written = ::fchmod(::fileno(file_.get()), mode) == 0 && platform::CloseWritten(file_);
    if (!written || ::rename(path_.c_str(), profilePath.c_str()) != 0) return false;
    path_.clear();
    return true;
  }

 private:
  File file_;
  std::string path_;
};

// A profile that did not exist: created here (never through a link), and removed again when its
// two lines cannot be written whole, so a full disk leaves no empty file that reads as defaults.
BOOL WriteNewProfile(const std::string& path, const std::string& header, const std::string& entry) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return 0;
  File file(::fdopen(fd, "w"));
  if (!file) {
    ::close(fd);
    ::unlink(path.c_str());
    return 0;
  }
  platform::WriteProfileLine(file.get(), header);
  platform::WriteProfileLine(file.get(), entry);
  if (platform::CloseWritten(file)) return 1;
  ::unlink(path.c_str());
  return 0;
}

}  // namespace

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* path) {
  if (!section || !key || !*key || !value || !path || !*path) return 0;
  // A line break in a section, key or value would write lines of its own choosing (a camera's
  // model name could add a section or a key): such a write is refused and the file left alone.
  if (platform::HoldsLineBreak(section) || platform::HoldsLineBreak(key) || platform::HoldsLineBreak(value))
    return 0;
  const std::string profilePath = path;
  const std::string header = platform::SectionHeader(section);
  const std::string entry = std::string(key) + "=" + value;

  TempProfile temp(profilePath);
  if (!temp.get()) return 0;
  File profile = platform::OpenProfileForReading(path);
  if (!profile) {
    if (errno != ENOENT) return 0;
    return WriteNewProfile(profilePath, header, entry);
  }
  struct stat st {};
  const mode_t mode = ::fstat(::fileno(profile.get()), &st) == 0 ? (st.st_mode & 07777) : 0644;

  std::string line;
  bool found = false;
  while (!found && platform::ReadProfileLine(profile.get(), line)) {
    temp.Line(line);
    found = line == header;
  }
  if (!found) {
    temp.Line("");
    temp.Line(header);
    temp.Line(entry);
  } else {
    bool written = false;
    while (!written && platform::ReadProfileLine(profile.get(), line)) {
      if (platform::LineMatchesKey(line, key)) {
        temp.Line(entry);
        written = true;
      } else if (line.empty()) {
        temp.Line(entry);
        temp.Line(line);
        written = true;
      } else {
        temp.Line(line);
      }
    }
    if (!written) temp.Line(entry);
    while (platform::ReadProfileLine(profile.get(), line)) temp.Line(line);
  }
  if (std::ferror(profile.get())) return 0;
  profile.reset();
  return temp.ReplaceProfile(profilePath, mode) ? 1 : 0;
}
