/*
 * Computes polling waits: connection text and on-request support pick a table row, image size the
 * column, and NextReadImageWait deducts time already spent.
 */
#include "tether/tether_wait_times.h"

#include <cstring>

namespace {
int Framework(const char* text) {
  if (text == nullptr) return 0;
  if (std::strncmp(text, "IP", 2) == 0) return 1;
  if (std::strncmp(text, "ET", 2) == 0) return 2;
  return 0;
}
}  // namespace

int ReadImageWaitRow(const char* frameworkText, bool onRequestLiveView) {
  const int framework = Framework(frameworkText);
  if (framework == 0) return 0;
  // "IP" gives row 1, or 3 on request; "ET" gives 2 or 4.
  return onRequestLiveView ? framework + 2 : framework;
}

long ReadImageWait(int row, int size) {
  if (row < 0 || row >= static_cast<int>(WaitTimeTable.size())) row = 0;
  if (size < 0 || size > 3) size = 2;
  const long wait = WaitTimeTable[row][size];
  // A negative entry falls back to column 2 of its row.
  return wait >= 0 ? wait : WaitTimeTable[row][2];
}

int ReadImageOverrideIndex(bool liveView, int size) {
  if (!liveView) return 1;
  if (size == 1) return 2;
  if (size == 3) return 4;
  return 3;
}

long NextReadImageWait(long wait, long long spentMs, bool liveView, bool network) {
  // A network wait without live view stays whole; otherwise 200 with 50 spent leaves 150, and an
  // overrun gives 0.
  if (network && !liveView) return wait;
  const long long left = wait - spentMs;
  return left > 0 ? static_cast<long>(left) : 0;
}

long ConditionWait(const char* frameworkText, bool bulkReading) {
  return Framework(frameworkText) != 0 && !bulkReading ? kNetworkConditionWaitMs : kConditionWaitMs;
}
