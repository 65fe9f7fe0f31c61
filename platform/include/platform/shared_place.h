#pragma once
// Files in shared places (/tmp/kvdbg, /tmp/KORVANE): never through a link, never in a folder
// another user controls, never world-writable.
#include <string>

namespace platform {

// Owns one descriptor.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

// True when folder is a real directory (not a link) of the calling user that no one else may write.
bool IsPrivateFolder(const std::string& folder);

// What a shared folder is: missing (the usual state of an optional folder), private as above, or
// there but not private (a link, another user's, or writable by others).
enum class FolderState { kMissing, kPrivate, kNotPrivate };
FolderState SharedFolderState(const std::string& folder);

// Creates folder with mode (0700 or 0755; group and other write bits are always dropped) when it is
// missing, without following a link; true when it is then a private folder. An existing folder is
// never chmod-ed.
bool MakePrivateFolder(const std::string& folder, unsigned mode);

// Opens path (O_CREAT with mode 0600 when flags ask for it) only when its folder is private, the last
// component is not a link and the file is a regular file of ours with one name; otherwise closed.
UniqueFd OpenInPrivateFolder(const std::string& path, int flags);

// Removes the name at path (a file, or a link itself) only when its folder is private; true when
// a name was removed.
bool RemoveInPrivateFolder(const std::string& path);

}  // namespace platform
