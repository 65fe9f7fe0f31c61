// The camera-operation controller's link, installed from above.
#include "controllers/liveview/liveview_camera_link.h"

#include <atomic>

namespace {
std::atomic<KVTLiveviewCameraLink*> g_link{nullptr};
}

void KVTLiveviewCameraLink::Install(KVTLiveviewCameraLink* link) { g_link.store(link); }

// The slot is cleared only while it still holds this link, so a late removal cannot take out a
// link installed after it.
void KVTLiveviewCameraLink::Remove(KVTLiveviewCameraLink* link) { g_link.compare_exchange_strong(link, nullptr); }

KVTLiveviewCameraLink* KVTLiveviewCameraLink::Installed() { return g_link.load(); }
