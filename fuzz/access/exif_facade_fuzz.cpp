// The EXIF reader facade over any bytes taken as a JPEG: every getter the bundle uses, with
// texts that must stay terminated inside their buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "image/exif_meta_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<unsigned char> bytes(data, data + size);
  CExifMetaInfo info;
  if (info.Open(bytes.data(), static_cast<unsigned>(bytes.size())) != 0) return 0;
  int width = 0, height = 0;
  if (!info.IsExif(&width, &height) || info.Init() != 0) return 0;
  char path[261] = {};
  char time[20] = {};
  int value = 0, n = 0, d = 0;
  unsigned short shortValue = 0;
  info.GetMakerNoteTagInfo(0x1439, sizeof path, path);
  info.GetMakerNoteTagInfo(0x1100, &value);
  info.GetMakerNoteTagInfo(0x1438, &shortValue);
  info.GetExifTagInfo(0x9003, sizeof time, time);
  info.GetExifTagInfo(0x829A, &n, &d);
  if (!std::memchr(path, 0, sizeof path) || !std::memchr(time, 0, sizeof time)) std::abort();
  char text[300] = {};
  info.GetCompressionMode(text);
  info.GetWBMode(text);
  info.GetFilmSimulationName(text);
  info.Exit();
  return 0;
}
