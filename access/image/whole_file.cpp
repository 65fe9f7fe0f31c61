#include "image/whole_file.h"

#include <fcntl.h>

#include <new>

#include "platform/files.h"
#include "platform/handles.h"

namespace access_image {
namespace {

struct FileCloser {
  HANDLE handle;
  ~FileCloser() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

}  // namespace

bool ReadWholeFile(const char* path, WholeFile& file) {
  if (!path) return false;
  FileCloser f{CreateFile(path, O_RDONLY | O_CLOEXEC, 0, nullptr, 0, 0)};
  if (f.handle == INVALID_HANDLE_VALUE) return false;
  unsigned long high = 0;
  const unsigned long size = GetFileSize(f.handle, &high);
  if (size == 0 || size > 0xFFFFFFFEul) return false;
  std::unique_ptr<std::uint8_t[]> bytes(new (std::nothrow) std::uint8_t[size]);
  if (!bytes) return false;
  unsigned long done = 0;
  while (done < size) {
    long got = 0;
    if (!ReadFile(f.handle, bytes.get() + done, size - done, &got, nullptr) || got <= 0) return false;
    done += static_cast<unsigned long>(got);
  }
  file.bytes = std::move(bytes);
  file.size = static_cast<std::uint32_t>(size);
  return true;
}

}  // namespace access_image
