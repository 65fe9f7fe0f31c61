#pragma once
// The fake front's image queue, scripted by the tests through the exported FakeFront_Images().
#include <deque>
#include <mutex>
#include <vector>

struct FakeImage {
  long format = 7;
  std::vector<unsigned char> bytes;
  long reportedSize = -1;  // the data size the information gives; -1: the bytes' size
};

struct FakeImageState {
  std::mutex m;
  std::deque<FakeImage> queue;  // the head is what the information and the read give
  long readInfoError = 0;       // non-zero: ZSDK_ReadImageInfo fails with it
  long readError = 0;           // non-zero: ZSDK_ReadImage fails with it
  long deleteError = 0;         // non-zero: ZSDK_DeleteImage fails with it
  bool throwOnRead = false;     // ZSDK_ReadImage throws, as a front out of memory may

  int infos = 0, reads = 0, deletes = 0;
  std::vector<long> readSizes;  // the size argument of each ZSDK_ReadImage
};

using FakeImageStateFn = FakeImageState* (*)();
