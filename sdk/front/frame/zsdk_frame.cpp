// ZSDK_Init, ZSDK_Exit, the error query and the time-out settings.
#include "init/camera_command_init_exit.h"
#include "detect/command_detect.h"
#include "open/command_open_close.h"
#include "core/camera_property_list.h"
#include "core/export_guard.h"
#include "core/get_error_number.h"
#include "core/sdk_api.h"
#include "core/trace.h"
#include "frame/front_exports.h"

#include <vector>

using front::CCameraCommandOpenClose;
using front::CCommandDetect;
using front::CCommandOpenClose;

namespace {

constexpr long kPublicNoInstance = 0x9002;
constexpr long kMinInstances = 64;

// The front owns the detection table, the open-session count and the close command; the core
// reaches them through these hooks.
void InstallFrontHooks() {
  CCommandInitExit::st_SessionHooks.clearDeviceArray = &CCommandDetect::ClearDeviceArray;
  CCommandInitExit::st_SessionHooks.initializeSessionInfo = &CCommandOpenClose::InitializeSessionInfo;
  CCommandInitExit::st_SessionHooks.openSessionCount = &CCommandOpenClose::OpenSessionCount;
  CCommandInitExit::st_SessionHooks.disposeCameraHandle = &CCommandOpenClose::DisposeCameraHandle;
  CCameraPropertyList::st_pfnCloseCamera = &front::CloseCameraOnItsInstance;
}

// A camera still open when ZSDK_Exit empties the table is closed with it (module, session,
// camera-in-use lock, handle data), so no handle outlives the SDK that served it.
void CloseCamerasLeftOpen() {
  const std::vector<CInstanceData> entries = CSDKAPI::InstanceSnapshot();
  for (const CInstanceData& entry : entries) {
    if (!entry.hCamera || !entry.pInstance) continue;
    CCameraCommandOpenClose close(CCommandOpenClose::API_CLOSE, entry.hCamera, {});
    if (close.InitializeCommonAPI(entry.pInstance) == 0)
      close.Close_CameraHandle(*entry.pInstance, entry.pInstance->GetPTPCommand());
    CSDKAPI::DetachHandle(entry.pInstance);
  }
}

long FailInit(long result) {
  CSDKAPI::ExitInstance();
  return result;
}

}  // namespace

CAPDECK_EXPORT long ZSDK_Init(void* bundle) {
  return CatchAllExport("Init", -1, [&]() -> long {
    DEBUG_LOG_PRINTF("--> Init(%p)", bundle);
    InstallFrontHooks();
    CCameraCommandInitExit command(CCameraCommandInitExit::API_INIT, bundle);
    CSDKAPI* first = CSDKAPI::InitInstance();
    if (!first) return FailInit(kPublicNoInstance);
    if (long r = first->API_InitExit(command); r != 0) return FailInit(r);

    // The logo detection never finds anything; it leaves its error as the process-wide pair.
    ZSDK_Detect_Logo(nullptr, nullptr, 0, nullptr);
    long count = 0;
    if (long r = ZSDK_Detect(0x01, nullptr, nullptr, &count); r != 0) return FailInit(r);
    if (count < kMinInstances) count = kMinInstances;
    if (!CSDKAPI::CreateInstance(count)) return FailInit(kPublicNoInstance);
    for (int i = 1; i < CSDKAPI::GetInstanceSize(); ++i) {
      if (long r = CSDKAPI::GetInstanceOfIndex(i)->API_InitExit(command); r != 0) return FailInit(r);
    }
    DEBUG_LOG_PRINTF("<-- Init() return 0");
    return 0;
  });
}

CAPDECK_EXPORT long ZSDK_Exit() {
  return CatchAllExport("Exit", -1, [&]() -> long {
    DEBUG_LOG_PRINTF("--> Exit()");
    CCameraCommandInitExit command(CCameraCommandInitExit::API_EXIT, nullptr);
    long result = 0;
    for (int i = 0; i < CSDKAPI::GetInstanceSize(); ++i) {
      result = CSDKAPI::GetInstanceOfIndex(i)->API_InitExit(command);
      if (result != 0) break;
    }
    CloseCamerasLeftOpen();
    // Instances that were not terminated (a camera was still open) still hold the transports;
    // they let go of them while their tools are alive, before the table is destroyed.
    for (int i = 0; i < CSDKAPI::GetInstanceSize(); ++i) {
      CPTPCommand& ptp = CSDKAPI::GetInstanceOfIndex(i)->GetPTPCommand();
      if (ptp.IsInitialized()) ptp.Finalize();
    }
    CSDKAPI::st_bPTPInitialized = false;  // the next ZSDK_Init starts the transports again
    CSDKAPI::ExitInstance();
    DEBUG_LOG_PRINTF("<-- Exit() return %ld", result);
    return result;
  });
}

CAPDECK_EXPORT long ZSDK_GetErrorNumber(ZSDK_CameraHandle handle, long* apiCode, long* errorNumber) {
  return CatchAllExport("GetErrorNumber", -1,
                        [&]() -> long { return CGetErrorNumber::GetErrorNumber(handle, apiCode, errorNumber); });
}

CAPDECK_EXPORT long ZSDK_SetCmdTimeout(long ms) {
  return CatchAllExport("SetCmdTimeout", 0, [&]() -> long {
    // The first free instance is the one the next open takes.
    if (CSDKAPI* free_instance = CSDKAPI::GetInstance(nullptr, false)) free_instance->SetCmdTimeout(ms);
    return 0;
  });
}

CAPDECK_EXPORT long ZSDK_SetShootingTimeout(long) { return 0; }
