/*
 * Sorts an object into one of four format codes, the first matching test deciding.
 */
#include "image/image_information.h"

#include <cctype>
#include <cstring>

namespace commands {

long ImageFormatOf(uint32_t objectHandle, const char* fileName, size_t fileNameCapacity, long selector) {
  if (objectHandle & 0x80000000u) return SDK_IMAGEFORMAT_LIVEVIEW;
  const size_t length = fileName ? strnlen(fileName, fileNameCapacity) : 0;
  // The cast matters: a name byte above 127 could reach toupper as a negative value.
  if (length >= 3 && std::toupper(static_cast<unsigned char>(fileName[length - 3])) == 'R') return SDK_IMAGEFORMAT_RAW;
  return selector == 1 ? SDK_IMAGEFORMAT_THUMBNAIL : SDK_IMAGEFORMAT_JPEG;
}

}  // namespace commands
