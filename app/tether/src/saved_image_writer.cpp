#include "tether/saved_image_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/debuglog.h"
#include "tether/saved_file_naming.h"

namespace {

bool IsFolder(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteAll(int fd, const std::uint8_t* bytes, std::uint64_t length) {
  std::uint64_t done = 0;
  while (done < length) {
    const ssize_t n = ::write(fd, bytes + done, static_cast<std::size_t>(length - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::uint64_t>(n);
  }
  return true;
}

// A hidden temporary beside the final file, removed unless linked.
class TemporaryImageFile {
 public:
  explicit TemporaryImageFile(const std::string& folder) : m_path(JoinPath(folder, ".capdeck-save-XXXXXX")) {
    std::vector<char> pattern(m_path.begin(), m_path.end());
    pattern.push_back('\0');
    m_fd = ::mkstemp(pattern.data());
    if (m_fd >= 0) {
      m_path.assign(pattern.data());
      ::fchmod(m_fd, 0644);
    }
  }
  ~TemporaryImageFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_path.empty()) ::unlink(m_path.c_str());
  }
  TemporaryImageFile(const TemporaryImageFile&) = delete;
  TemporaryImageFile& operator=(const TemporaryImageFile&) = delete;

  bool open() const { return m_fd >= 0; }
  bool writeAndClose(const void* bytes, std::uint64_t length) {
    const bool written = WriteAll(m_fd, static_cast<const std::uint8_t*>(bytes), length) && ::fsync(m_fd) == 0;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    return written && closed;
  }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
  int m_fd = -1;
};

}  // namespace

SaveImageResult CheckSaveFolder(const std::string& folder, std::uint64_t size) {
  if (!IsFolder(folder) || ::access(folder.c_str(), W_OK | X_OK) != 0) return SaveImageResult::kFolderNotWritable;
  struct statvfs fs{};
  if (::statvfs(folder.c_str(), &fs) != 0) return SaveImageResult::kFolderNotWritable;
  const std::uint64_t block = fs.f_frsize ? fs.f_frsize : 1;
  const std::uint64_t blocksNeeded = size / block + (size % block ? 1 : 0);
  return fs.f_bavail < blocksNeeded ? SaveImageResult::kNoRoom : SaveImageResult::kSaved;
}

bool CreateFolderLevels(const std::string& folder) {
  if (folder.empty()) return false;
  for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
    const std::string level = folder.substr(0, at);
    if (!level.empty() && ::mkdir(level.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (at == std::string::npos) break;
  }
  return IsFolder(folder);
}

SaveImageResult SaveImageNoReplace(const std::string& folder, std::string& name, const void* bytes,
                                   std::uint64_t length, const std::function<std::string(int)>& nextName,
                                   std::string& savedPath) {
  const SaveImageResult check = CheckSaveFolder(folder, length);
  if (check != SaveImageResult::kSaved) return check;
  TemporaryImageFile temporary(folder);
  if (!temporary.open()) return SaveImageResult::kFolderNotWritable;
  if (!temporary.writeAndClose(bytes, length)) {
    debugmsg("file write error [%s]", temporary.path().c_str());
    return SaveImageResult::kWriteFailed;
  }
  std::string candidate = name;
  for (int attempt = 1; !candidate.empty(); ++attempt) {
    const std::string target = JoinPath(folder, candidate);
    // link() never replaces: a name that appeared since it was chosen fails with EEXIST.
    if (::link(temporary.path().c_str(), target.c_str()) == 0) {
      name = candidate;
      savedPath = target;
      return SaveImageResult::kSaved;
    }
    if (errno != EEXIST) return SaveImageResult::kWriteFailed;
    candidate = nextName ? nextName(attempt) : std::string();
  }
  return SaveImageResult::kNoFreeName;
}

std::string NameWithSubIndex(const std::string& name, int n) {
  const std::size_t dot = name.rfind('.');
  const std::string suffix = "(" + std::to_string(n) + ")";
  if (dot == std::string::npos || dot == 0) return name + suffix;
  return name.substr(0, dot) + suffix + name.substr(dot);
}
