// The process-wide instance table of this binary.
#include <algorithm>
#include <memory>
#include <mutex>

#include "core/handle_registry.h"
#include "core/sdk_api.h"
#include "core/trace.h"
#include "port/bundle.h"

std::vector<CInstanceData> CSDKAPI::st_InstanceData;
bool CSDKAPI::st_bPTPInitialized = false;

namespace {
// The connection threads open and find instances while a closing thread detaches its own: every
// look at the table and every change of it holds this lock (never held over a call out).
std::mutex g_tableLock;
}  // namespace

CSDKAPI* CSDKAPI::InitInstance() {
  auto* instance = new CSDKAPI;
  std::lock_guard<std::mutex> hold(g_tableLock);
  st_InstanceData.clear();
  st_InstanceData.push_back({nullptr, instance});
  return instance;
}

bool CSDKAPI::CreateInstance(long n) {
  for (long i = 1; i < n; ++i) {
    auto* instance = new CSDKAPI;
    std::lock_guard<std::mutex> hold(g_tableLock);
    st_InstanceData.push_back({nullptr, instance});
  }
  return n > 0;
}

void CSDKAPI::ExitInstance() {
  std::vector<CInstanceData> rows;
  {
    std::lock_guard<std::mutex> hold(g_tableLock);
    rows.swap(st_InstanceData);
  }
  for (CInstanceData& row : rows) delete row.pInstance;
}

void CSDKAPI::AttachHandle(ZSDK_CameraHandle h, CSDKAPI* p) {
  std::lock_guard<std::mutex> hold(g_tableLock);
  for (CInstanceData& row : st_InstanceData) {
    if (row.pInstance == p) {
      row.hCamera = h;
      return;
    }
  }
}

void CSDKAPI::DetachHandle(CSDKAPI* p) {
  std::lock_guard<std::mutex> hold(g_tableLock);
  for (CInstanceData& row : st_InstanceData) {
    if (row.pInstance == p) {
      row.hCamera = nullptr;
      return;
    }
  }
}

void CSDKAPI::InitFromZSDK(ZSDK_CameraHandle h, CSDKAPI* p) {
  {
    std::lock_guard<std::mutex> hold(g_tableLock);
    st_InstanceData.push_back({h, p});
  }
  // The front created the handle data in its own binary; this binary learns it is live here.
  if (h) HandleRegistry::Register(h);
  std::unique_ptr<port::Bundle> main = port::MainBundle();
  DEBUG_StartLog(main.get());
}

void CSDKAPI::ExitFromZSDK(ZSDK_CameraHandle h, CSDKAPI* /*p*/) {
  DEBUG_EndLog();
  {
    std::lock_guard<std::mutex> hold(g_tableLock);
    auto it = std::find_if(st_InstanceData.begin(), st_InstanceData.end(),
                           [h](const CInstanceData& row) { return row.hCamera == h; });
    if (it == st_InstanceData.end()) return;
    st_InstanceData.erase(it);
  }
  if (h) HandleRegistry::Unregister(h);
}

CSDKAPI* CSDKAPI::GetInstanceOfIndex(int i) {
  std::lock_guard<std::mutex> hold(g_tableLock);
  if (i < 0 || static_cast<size_t>(i) >= st_InstanceData.size()) return nullptr;
  return st_InstanceData[i].pInstance;
}

int CSDKAPI::GetInstanceSize() {
  std::lock_guard<std::mutex> hold(g_tableLock);
  return static_cast<int>(st_InstanceData.size());
}

std::vector<CInstanceData> CSDKAPI::InstanceSnapshot() {
  std::lock_guard<std::mutex> hold(g_tableLock);
  return st_InstanceData;
}

CSDKAPI* CSDKAPI::GetInstance(ZSDK_CameraHandle h, bool any) {
  std::lock_guard<std::mutex> hold(g_tableLock);
  if (h) {
    for (const CInstanceData& row : st_InstanceData)
      if (row.hCamera == h) return row.pInstance;
  } else if (any) {
    return st_InstanceData.empty() ? nullptr : st_InstanceData.front().pInstance;
  }
  for (const CInstanceData& row : st_InstanceData)
    if (!row.hCamera) return row.pInstance;
  return nullptr;
}
