// The fake front's image queue.
#include <cstring>
#include <new>

#include "fake_front_images.h"
#include "port/export.h"
#include "zsdk/zsdk.h"

namespace {

FakeImageState g_images;

constexpr long kQueueEmpty = 22;

}  // namespace

CAPDECK_EXPORT FakeImageState* FakeFront_Images() { return &g_images; }

CAPDECK_EXPORT long ZSDK_ReadImageInfo(char**, ZSDK_ImageInformation* info) {
  std::lock_guard<std::mutex> g(g_images.m);
  ++g_images.infos;
  if (g_images.readInfoError || g_images.queue.empty() || !info) return -1;
  std::memset(info, 0, sizeof *info);
  const FakeImage& head = g_images.queue.front();
  info->format = head.format;
  info->dataSize = head.reportedSize >= 0 ? head.reportedSize : static_cast<long>(head.bytes.size());
  return 0;
}

CAPDECK_EXPORT long ZSDK_ReadImage(char**, unsigned char* data, long size) {
  std::lock_guard<std::mutex> g(g_images.m);
  ++g_images.reads;
  g_images.readSizes.push_back(size);
  if (g_images.throwOnRead) throw std::bad_alloc();
  if (g_images.readError || g_images.queue.empty() || !data || size < 0) return -1;
  const FakeImage& head = g_images.queue.front();
  const std::size_t n = head.bytes.size() < static_cast<std::size_t>(size) ? head.bytes.size() : size;
  if (n) std::memcpy(data, head.bytes.data(), n);
  g_images.queue.pop_front();
  return 0;
}

CAPDECK_EXPORT long ZSDK_DeleteImage(char**) {
  std::lock_guard<std::mutex> g(g_images.m);
  ++g_images.deletes;
  if (g_images.deleteError || g_images.queue.empty()) return -1;
  g_images.queue.pop_front();
  return 0;
}
