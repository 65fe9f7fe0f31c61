// ZSDK_Detect, ZSDK_Append, ZSDK_Detect_Logo and ZSDK_GetSerialNo: all on instance 0.
#include <cstring>

#include "detect/command_detect.h"
#include "core/export_guard.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "core/trace.h"
#include "frame/front_exports.h"

using front::CCameraCommandDetect;
using front::CCameraCommandDetectLogo;
using front::CCommandDetect;

namespace {

constexpr long kApiGetSerialNo = 0x1501;

long RunOnFirstInstance(CCommand& command) {
  CSDKAPI* instance = CSDKAPI::GetInstance(nullptr, true);
  return instance ? instance->API_CommandExec(command) : -1;
}

// The serial number and model name of a detected camera.
class CCommandGetUSBSerialNumber : public CCommand {
 public:
  CCommandGetUSBSerialNumber(long index, char* serial, char* name)
      : CCommand(kApiGetSerialNo, nullptr), m_index(index), m_serial(serial), m_name(name) {}
  NsSDK::SDKErr CheckParameter() override {
    if (!CCommandDetect::st_bDeviceDetect) return sdkerr::kBadState;
    if (m_index < 0 || static_cast<std::size_t>(m_index) >= CCommandDetect::st_HDeviceArray.size())
      return sdkerr::kOutOfRange;
    return (m_serial && m_name) ? sdkerr::kOk : sdkerr::kNullArgument;
  }
  NsSDK::SDKErr CommandExec(CSDKAPI&, CPTPCommand&) override {
    return CCommandDetect::GetUsbSerialNumber(m_index, m_serial, m_name);
  }

 private:
  long m_index;
  char* m_serial;
  char* m_name;
};

}  // namespace

CAPDECK_EXPORT long ZSDK_Detect(long mask, char* address, char* name, long* count) {
  return CatchAllExport("Detect", -1, [&]() -> long {
    DEBUG_LOG_PRINTF("--> Detect(0x%lx)", mask);
    if (count) *count = 0;
    CCameraCommandDetect command(CCommandDetect::API_DETECT, {count, name, address, mask, nullptr});
    return RunOnFirstInstance(command);
  });
}

CAPDECK_EXPORT long ZSDK_Append(long mask, char* address, char* name, long* count, void* records) {
  return CatchAllExport("Append", -1, [&]() -> long {
    DEBUG_LOG_PRINTF("--> Append(0x%lx)", mask);
    if (!records && count) *count = 0;
    CCameraCommandDetect command(CCommandDetect::API_APPEND, {count, name, address, mask, records});
    return RunOnFirstInstance(command);
  });
}

CAPDECK_EXPORT long ZSDK_Detect_Logo(char* name, char* address, long, long* count) {
  return CatchAllExport("Detect_Logo", -1, [&]() -> long {
    CCameraCommandDetectLogo command(name, address, count);
    return RunOnFirstInstance(command);
  });
}

CAPDECK_EXPORT long ZSDK_GetSerialNo(long index, char* serial, char* name) {
  return CatchAllExport("GetSerialNo", -1, [&]() -> long {
    CCommandGetUSBSerialNumber command(index, serial, name);
    return RunOnFirstInstance(command);
  });
}
