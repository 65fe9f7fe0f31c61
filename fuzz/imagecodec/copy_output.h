#pragma once
// The output of a fuzzed copy: a block of several times the input's size, so that copies of
// well-formed inputs fit and others fail with a status.
#include <cstdint>
#include <vector>

#include "imagecodec/stream/file_stream.h"

struct CopyOutput {
  explicit CopyOutput(std::size_t inputSize) : bytes(inputSize * 4 + 262144) {
    unsigned int length = static_cast<unsigned int>(bytes.size());
    stream.open(bytes.data(), &length, true);
  }
  std::vector<std::uint8_t> bytes;
  FileStream stream;
};
