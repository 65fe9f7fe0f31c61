// The process-wide instance table of this binary.
#include <algorithm>
#include <memory>

#include "core/handle_registry.h"
#include "core/sdk_api.h"
#include "core/trace.h"
#include "port/bundle.h"

std::vector<CInstanceData> CSDKAPI::st_InstanceData;
bool CSDKAPI::st_bPTPInitialized = false;

CSDKAPI* CSDKAPI::InitInstance() {
  st_InstanceData.clear();
  auto* instance = new CSDKAPI;
  st_InstanceData.push_back({nullptr, instance});
  return instance;
}

bool CSDKAPI::CreateInstance(long n) {
  for (long i = 1; i < n; ++i) st_InstanceData.push_back({nullptr, new CSDKAPI});
  return n > 0;
}

void CSDKAPI::ExitInstance() {
  for (CInstanceData& row : st_InstanceData) {
    delete row.pInstance;
    row.pInstance = nullptr;
  }
  st_InstanceData.clear();
}

void CSDKAPI::AttachHandle(ZSDK_CameraHandle h, CSDKAPI* p) {
  for (CInstanceData& row : st_InstanceData) {
    if (row.pInstance == p) {
      row.hCamera = h;
      return;
    }
  }
}

void CSDKAPI::DetachHandle(CSDKAPI* p) {
  for (CInstanceData& row : st_InstanceData) {
    if (row.pInstance == p) {
      row.hCamera = nullptr;
      return;
    }
  }
}

void CSDKAPI::InitFromZSDK(ZSDK_CameraHandle h, CSDKAPI* p) {
  st_InstanceData.push_back({h, p});
  // The front created the handle data in its own binary; this binary learns it is live here.
  if (h) HandleRegistry::Register(h);
  std::unique_ptr<port::Bundle> main = port::MainBundle();
  DEBUG_StartLog(main.get());
}

void CSDKAPI::ExitFromZSDK(ZSDK_CameraHandle h, CSDKAPI* /*p*/) {
  DEBUG_EndLog();
  auto it = std::find_if(st_InstanceData.begin(), st_InstanceData.end(),
                         [h](const CInstanceData& row) { return row.hCamera == h; });
  if (it == st_InstanceData.end()) return;
  st_InstanceData.erase(it);
  if (h) HandleRegistry::Unregister(h);
}

CSDKAPI* CSDKAPI::GetInstanceOfIndex(int i) {
  if (i < 0 || static_cast<size_t>(i) >= st_InstanceData.size()) return nullptr;
  return st_InstanceData[i].pInstance;
}

int CSDKAPI::GetInstanceSize() { return static_cast<int>(st_InstanceData.size()); }

CSDKAPI* CSDKAPI::GetInstance(ZSDK_CameraHandle h, bool any) {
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
