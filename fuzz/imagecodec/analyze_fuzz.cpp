// Any bytes as a JPEG header: JPEG_JIFReader::analyze, then the scan header it recorded.
#include "imagecodec/jpeg/jpeg_jif_reader.h"
#include "walk_directories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStream in(data, size);
  JPEG_JIFReader reader(in.stream);
  if (reader.analyze() != codec_status::kOk) return 0;
  if (in.stream.movePosition(reader.sosPosition()) == codec_status::kOk) reader.startOfScan();
  return 0;
}
