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
  void Line(const std::string& text) {
    std::fputs(text.c_str(), file_.get());
    std::fputc('\n', file_.get());
  }
  // Replaces the profile in one step, keeping its permission bits; false leaves it as it was.
  bool ReplaceProfile(const std::string& profilePath, mode_t mode) {
    std::FILE* f = file_.get();
    const bool written = std::fflush(f) == 0 && !std::ferror(f) && ::fchmod(::fileno(f), mode) == 0;
    file_.reset();
    if (!written || ::rename(path_.c_str(), profilePath.c_str()) != 0) return false;
    path_.clear();
    return true;
  }

 private:
  File file_;
  std::string path_;
};

BOOL WriteNewProfile(const std::string& path, const std::string& header, const std::string& entry) {
  File file(std::fopen(path.c_str(), "w"));
  if (!file) return 0;
  std::fprintf(file.get(), "%s\n%s\n", header.c_str(), entry.c_str());
  return std::fflush(file.get()) == 0 && !std::ferror(file.get()) ? 1 : 0;
}

}  // namespace

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* path) {
  if (!section || !key || !*key || !value || !path || !*path) return 0;
  const std::string profilePath = path;
  const std::string header = platform::SectionHeader(section);
  const std::string entry = std::string(key) + "=" + value;

  TempProfile temp(profilePath);
  if (!temp.get()) return 0;
  File profile(std::fopen(path, "r"));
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
