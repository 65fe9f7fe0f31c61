#include "tether/saved_image_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "platform/debuglog.h"
#include "platform/shared_place.h"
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

// Writes the bytes and puts them on the disk, noting when each was done. The disk is set to work on
// each written piece at once, so that the final sync waits only for the last ones.
bool WriteAndSync(int fd, const std::uint8_t* bytes, std::uint64_t length, SaveTimes* times) {
  constexpr std::uint64_t kPiece = 8u << 20;
  for (std::uint64_t at = 0; at < length; at += kPiece) {
    const std::uint64_t piece = std::min(kPiece, length - at);
    if (!WriteAll(fd, bytes + at, piece)) return false;
    // Only a head start: where the file system cannot do it, the sync below does it all.
    ::sync_file_range(fd, static_cast<off_t>(at), static_cast<off_t>(piece), SYNC_FILE_RANGE_WRITE);
  }
  if (times) times->written = std::chrono::steady_clock::now();
  if (::fsync(fd) != 0) return false;
  if (times) times->synced = std::chrono::steady_clock::now();
  return true;
}

// A hidden temporary beside the final file, removed unless renamed.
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
  bool writeAndClose(const void* bytes, std::uint64_t length, SaveTimes* times) {
    const bool written = WriteAndSync(m_fd, static_cast<const std::uint8_t*>(bytes), length, times);
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    return written && closed;
  }
  const std::string& path() const { return m_path; }
  // Renamed to its final name: nothing to remove.
  void forget() { m_path.clear(); }

 private:
  std::string m_path;
  int m_fd = -1;
};

}  // namespace

SaveImageResult CheckSaveFolder(const std::string& folder, std::uint64_t size) {
  if (!IsFolder(folder) || ::access(folder.c_str(), W_OK | X_OK) != 0) return SaveImageResult::kFolderNotWritable;
  struct statvfs fs{};
  if (::statvfs(folder.c_str(), &fs) != 0) return SaveImageResult::kFolderNotWritable;
  // Some user-space drivers report no blocks at all: the room is unknown, and the write tells.
  if (fs.f_blocks == 0) return SaveImageResult::kSaved;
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

namespace {

// Folders on file systems without a no-replace rename (FAT, exFAT and other FUSE ones), by device:
// their images are written straight to the final name, created exclusively.
std::mutex gNoRenameLock;
std::set<dev_t> gNoRenameDevices;

bool RenameUnsupported(int error) { return error == EINVAL || error == ENOSYS || error == EPERM || error == ENOTSUP; }

std::optional<dev_t> FolderDevice(const std::string& folder) {
  struct stat st{};
  if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
  return st.st_dev;
}

bool KnownWithoutRename(std::optional<dev_t> device) {
  if (!device) return false;
  std::lock_guard lock(gNoRenameLock);
  return gNoRenameDevices.count(*device) != 0;
}

void NoteWithoutRename(std::optional<dev_t> device) {
  if (!device) return;
  std::lock_guard lock(gNoRenameLock);
  gNoRenameDevices.insert(*device);
}

enum class Placed { kDone, kTaken, kFailed };

// The bytes written to a name created for them alone; a failed write removes what it made.
Placed WriteExclusive(const std::string& target, const void* bytes, std::uint64_t length, SaveTimes* times) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? Placed::kTaken : Placed::kFailed;
  const bool written = WriteAndSync(fd, static_cast<const std::uint8_t*>(bytes), length, times);
  const bool closed = ::close(fd) == 0;
  if (written && closed) return Placed::kDone;
  ::unlink(target.c_str());
  return Placed::kFailed;
}

// Each candidate name in turn until one is free; the first candidate is name itself.
SaveImageResult PlaceUnderFreeName(const std::string& folder, std::string& name,
                                   const std::function<std::string(int)>& nextName, std::string& savedPath,
                                   const std::function<Placed(const std::string& target)>& place) {
  std::string candidate = name;
  for (int attempt = 1; !candidate.empty(); ++attempt) {
    const std::string target = JoinPath(folder, candidate);
    const Placed placed = place(target);
    if (placed == Placed::kDone) {
      name = candidate;
      savedPath = target;
      return SaveImageResult::kSaved;
    }
    if (placed == Placed::kFailed) return SaveImageResult::kWriteFailed;
    candidate = nextName ? nextName(attempt) : std::string();
  }
  return SaveImageResult::kNoFreeName;
}

}  // namespace

SaveImageResult SaveImageNoReplace(const std::string& folder, std::string& name, const void* bytes,
                                   std::uint64_t length, const std::function<std::string(int)>& nextName,
                                   std::string& savedPath, SaveTimes* times) {
  const SaveImageResult check = CheckSaveFolder(folder, length);
  if (check != SaveImageResult::kSaved) return check;
  const std::optional<dev_t> device = FolderDevice(folder);
  auto exclusive = [&](const std::string& target) { return WriteExclusive(target, bytes, length, times); };
  if (KnownWithoutRename(device)) return PlaceUnderFreeName(folder, name, nextName, savedPath, exclusive);

  TemporaryImageFile temporary(folder);
  if (!temporary.open()) return PlaceUnderFreeName(folder, name, nextName, savedPath, exclusive);
  if (!temporary.writeAndClose(bytes, length, times)) {
    debugmsg("file write error [%s]", temporary.path().c_str());
    return SaveImageResult::kWriteFailed;
  }
  bool renameWorks = true;
  const SaveImageResult result =
      PlaceUnderFreeName(folder, name, nextName, savedPath, [&](const std::string& target) {
        if (!renameWorks) return exclusive(target);
        // Never replaces: a name that appeared since it was chosen fails with EEXIST.
        if (::renameat2(AT_FDCWD, temporary.path().c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
          temporary.forget();
          return Placed::kDone;
        }
        if (errno == EEXIST) return Placed::kTaken;
        if (!RenameUnsupported(errno)) return Placed::kFailed;
        debugmsg("no-replace rename unsupported in [%s]: images are created in place", folder.c_str());
        NoteWithoutRename(device);
        renameWorks = false;
        return exclusive(target);
      });
  return result;
}

std::string NameWithSubIndex(const std::string& name, int n) {
  const std::size_t dot = name.rfind('.');
  const std::string suffix = "(" + std::to_string(n) + ")";
  if (dot == std::string::npos || dot == 0) return name + suffix;
  return name.substr(0, dot) + suffix + name.substr(dot);
}

bool FileHoldsBytes(const std::string& path, const void* bytes, std::uint64_t length) {
  // Non-blocking: a pipe under that name is refused below instead of holding the image thread.
  const platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return false;
  struct stat st{};
  bool same = ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) == length;
  const auto* expected = static_cast<const unsigned char*>(bytes);
  std::vector<unsigned char> chunk(same ? std::size_t{1} << 20 : 0);
  for (std::uint64_t at = 0; same && at < length;) {
    const ssize_t n = ::read(fd.get(), chunk.data(), static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), length - at)));
    same = n > 0 && std::equal(chunk.begin(), chunk.begin() + n, expected + at);
    at += n > 0 ? static_cast<std::uint64_t>(n) : 0;
  }
  return same;
}

namespace {
std::mutex gTroubleLock;
SaveFolderTrouble gTrouble;
}  // namespace

void NoteSaveFolderTrouble(SaveFolderTrouble trouble) {
  std::lock_guard lock(gTroubleLock);
  gTrouble = std::move(trouble);
}

SaveFolderTrouble LastSaveFolderTrouble() {
  std::lock_guard lock(gTroubleLock);
  return gTrouble;
}
