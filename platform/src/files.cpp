#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "handle_objects.h"
#include "platform/files.h"

using platform::FileHandle;
using platform::HandleUse;

HANDLE CreateFile(const char* path, int access, unsigned mode, void*, int creation, int) {
  if (!path) return INVALID_HANDLE_VALUE;
  const int fd = ::open(path, access | creation | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return INVALID_HANDLE_VALUE;
  auto* handle = new (std::nothrow) FileHandle(fd);
  if (!handle) {
    ::close(fd);
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

BOOL WriteFile(HANDLE file, const void* bytes, unsigned long count, long* written, void* overlapped) {
  const HandleUse use(file);
  auto* f = use.As<FileHandle>(kFileHandle);
  if (!f || overlapped) return 0;
  const ssize_t n = ::write(f->fd, bytes, count);
  if (written) *written = static_cast<long>(n);
  return n < 0 ? 0 : 1;
}

BOOL ReadFile(HANDLE file, void* buffer, unsigned long count, long* read, void* overlapped) {
  const HandleUse use(file);
  auto* f = use.As<FileHandle>(kFileHandle);
  if (!f || overlapped) return 0;
  const ssize_t n = ::read(f->fd, buffer, count);
  if (read) *read = static_cast<long>(n);
  return n < 0 ? 0 : 1;
}

unsigned long GetFileSize(HANDLE file, unsigned long* high) {
  if (high) *high = 0;
  const HandleUse use(file);
  auto* f = use.As<FileHandle>(kFileHandle);
  struct stat st {};
  if (!f || ::fstat(f->fd, &st) != 0) return ~0ul;
  return static_cast<unsigned long>(st.st_size);
}

BOOL FlushFileBuffers(HANDLE file) {
  const HandleUse use(file);
  return use.get() ? use.get()->flash() : 0;
}

BOOL DeleteFile(const char* path) { return path && ::unlink(path) == 0 ? 1 : 0; }

void RtlCopyMemory(void* destination, const void* source, unsigned long count) {
  if (count) std::memmove(destination, source, count);
}

unsigned long GetTempPath(unsigned long len, char* buffer) {
  if (!buffer || len == 0) return 0;
  const char* dir = std::getenv("TMPDIR");
  if (!dir) dir = "/tmp";
  const unsigned long n = ::strnlen(dir, len - 1);
  std::memcpy(buffer, dir, n);
  buffer[n] = '\0';
  return n;
}
