/*
 * Tracks two frame buffers by their stored lengths, where 0 means empty, and an index naming the
 * one to read next.
 */
#include "liveview/liveview_buffers.h"

#include <cstring>

#include "session/session_record.h"

int LiveViewTarget(const _KORVANELR_INFO* record) {
  const int i = record->liveViewIndex.load() == 1 ? 1 : 0;
  // With index 0 and lengths 500 and 0, the frame goes to buffer 1; with both filled it goes to
  // buffer 1 again, so the frame due next is kept.
  return record->liveViewSizes[i].load() == 0 ? i : 1 - i;
}

bool StoreLiveViewFrame(_KORVANELR_INFO* record, int target, long size) {
  if (target < 0 || target > 1 || size <= 0 || static_cast<unsigned long>(size) > kLiveViewBufferBytes) return false;
  record->liveViewSizes[target] = size;
  return true;
}

int TakeLiveViewFrame(_KORVANELR_INFO* record, unsigned char* dst, long* size) {
  const int i = record->liveViewIndex.load() == 1 ? 1 : 0;
  const std::int64_t len = record->liveViewSizes[i].load();
  if (len <= 0) return -1;
  const long room = *size;
  *size = static_cast<long>(len);
  if (room < len || !dst) return -2;
  std::memcpy(dst, record->liveViewBuffers[i], static_cast<std::size_t>(len));
  record->liveViewSizes[i] = 0;
  // The other buffer may hold a later frame. If it is empty, LiveViewTarget now picks it for the
  // next write.
  record->liveViewIndex = 1 - i;
  return 0;
}
