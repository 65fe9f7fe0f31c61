#include "polling/user_events.h"

#include <mutex>
#include <vector>

#include "core/trace.h"

namespace front::polling {
namespace {

struct QueuedEvent {
  ZSDK_CameraHandle handle;
  ZSDK_UserCallback callback;
  unsigned long user;
  long event;
};

std::mutex g_mutex;
std::vector<QueuedEvent> g_queue;

}  // namespace

void QueueUserEvent(const CCameraPropertyList& list, ZSDK_CameraHandle handle, long event) {
  if (!list.m_pUserCallback) return;
  std::lock_guard lock(g_mutex);
  g_queue.push_back({handle, list.m_pUserCallback, list.m_ulUserValue, event});
}

void DeliverUserEvents(ZSDK_CameraHandle handle) {
  std::vector<QueuedEvent> mine;
  {
    std::lock_guard lock(g_mutex);
    std::erase_if(g_queue, [&](const QueuedEvent& e) {
      if (e.handle != handle) return false;
      mine.push_back(e);
      return true;
    });
  }
  for (const QueuedEvent& e : mine) {
    e.callback(e.handle, e.event, e.user);
    DEBUG_LOG_PRINTF("CCameraPropertyList::UserCallback(%d)", static_cast<int>(e.event));
  }
}

}  // namespace front::polling
