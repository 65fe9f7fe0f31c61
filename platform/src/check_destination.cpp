#include <fcntl.h>

#include "platform/files.h"
#include "platform/handles.h"

int CheckDestination(std::string folder) {
  if (folder.empty()) return -1;
  if (folder.rfind('/') != 0) folder += '/';
  folder += "___test.___";
  // Never through a link: the test writes zeros where it opens.
  HANDLE file = CreateFile(folder.c_str(), O_WRONLY, 0644, nullptr, O_CREAT | O_NOFOLLOW, 0);
  if (file == INVALID_HANDLE_VALUE) return -1;
  constexpr char kZeros[8] = {};
  long written = -1;
  const BOOL wrote = WriteFile(file, kZeros, sizeof kZeros, &written, nullptr);
  FlushFileBuffers(file);
  CloseHandle(file);
  DeleteFile(folder.c_str());
  return wrote && written == static_cast<long>(sizeof kZeros) ? 0 : -1;
}
