#include "detect/append_devices.h"

#include <thread>

#include "core/ptp_command.h"
#include "core/sdk_errors.h"

namespace front {
namespace {

struct AppendWorker {
  int transport = 0;
  std::vector<const void*> handles;
  std::vector<uint8_t> valid;
  std::thread thread;
};

}  // namespace

NsSDK::SDKErr AppendDevices(CPTPCommand& ptp, void* request, uint32_t size, std::vector<const void*>& handles,
                            std::vector<uint8_t>& validFlags, uint32_t timeout) {
  CPTPCommand::st_CameraHandleInfos.clear();
  const uint64_t bits[2] = {CPTPCommand::ENUM_TRANSPORT_USB, CPTPCommand::ENUM_TRANSPORT_NETWORK};
  AppendWorker workers[2];
  for (int i = 0; i < 2; ++i) {
    if (!(ptp.GetEnumTransports() & bits[i])) continue;
    AppendWorker& w = workers[i];
    w.transport = i;
    CQLNPTPLib& lib = ptp.GetQLNPTPLib(i);
    // A failing transport contributes no cameras; the other goes on.
    w.thread = std::thread([&w, &lib, request, size, timeout] {
      if (lib.QLN_AppendDevice(request, size, w.handles, w.valid, timeout) != 0) {
        w.handles.clear();
        w.valid.clear();
      }
    });
  }
  for (AppendWorker& w : workers) {
    if (!w.thread.joinable()) continue;
    w.thread.join();
    for (std::size_t k = 0; k < w.handles.size(); ++k) {
      handles.push_back(w.handles[k]);
      validFlags.push_back(k < w.valid.size() ? w.valid[k] : 0);
      CPTPCommand::st_CameraHandleInfos.push_back({w.handles[k], w.transport});
    }
  }
  return sdkerr::kOk;
}

}  // namespace front
