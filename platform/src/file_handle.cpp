#include <unistd.h>

#include "handle_objects.h"

namespace platform {

int FileHandle::close() {
  if (fd < 0) return 0;
  ::close(fd);
  fd = -1;
  return 1;
}

int FileHandle::flash() { return fd >= 0 && ::fsync(fd) == 0 ? 1 : 0; }

}  // namespace platform
