/*
 * Prepares the core and the two fake transports for a test and takes them down again. The chosen
 * folder goes into an environment variable, the fakes are loaded and cleared, and the init command
 * then runs on a new instance table. Opening a camera enumerates devices, opens a session on the
 * first and attaches its handle to that instance. Teardown reverses this: session, exit command,
 * then the static state, which all tests in the process share.
 */
#include "core_fixture.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <string>

#include "core/camera_property_list.h"

void UseTestApp(const char* app) {
  const std::string path = std::string(CORE_TEST_APPS) + "/" + app;
  ::setenv("CAPDECK_MAIN_BUNDLE", path.c_str(), 1);
}

FakeQlnState* FakeState(const char* app, const char* file) {
  const std::string path = std::string(CORE_TEST_APPS) + "/" + app + "/Contents/Resources/" + file;
  // Kept open for the whole run, so the core's loads get this very copy.
  void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) return nullptr;
  auto state = reinterpret_cast<FakeQlnState* (*)()>(::dlsym(handle, "FakeQln_State"));
  auto reset = reinterpret_cast<void (*)()>(::dlsym(handle, "FakeQln_Reset"));
  if (!state || !reset) return nullptr;
  // Every call clears the control block, so settings made through an earlier pointer are lost.
  reset();
  return state();
}

void ResetCoreStatics() {
  CSDKAPI::ExitInstance();
  CSDKAPI::st_bPTPInitialized = false;
  CGetErrorNumber::st_iApiCode = 0;
  CGetErrorNumber::st_iErrCode = 0;
  CPTPCommand::st_CameraHandleInfos.clear();
  CCameraPropertyList::st_pfnCloseCamera = nullptr;
  CCommandInitExit::st_SessionHooks = {};
}

void CoreFixture::SetUp() {
  ResetCoreStatics();
  UseTestApp("Fake.app");
  usb = FakeState("Fake.app", "QLNPTP.dylib");
  ip = FakeState("Fake.app", "QLNPTPIP.dylib");
  ASSERT_TRUE(usb && ip);
  sdk = CSDKAPI::InitInstance();
  TestInitExit init(0x1001);
  ASSERT_EQ(sdk->API_InitExit(init), 0);
  sdk->SetPreProcess(new CCameraCommandApiPreProcess);
}

void CoreFixture::TearDown() {
  CCameraPropertyList::JoinSDKCloseThread();
  CloseCamera();
  TestInitExit exit(0x1002);
  if (sdk) sdk->API_InitExit(exit);
  ResetCoreStatics();
}

ZSDK_CameraHandle CoreFixture::OpenCamera(uint64_t transports) {
  CPTPCommand& ptp = sdk->GetPTPCommand();
  ptp.SetEnumTransports(transports);
  std::vector<const void*> devices;
  _QLN_WIFI_ENUM request{};
  EXPECT_EQ(ptp.EnumDevice(&request, sizeof request, devices, 1000), 0u);
  // Returns null with no camera stored, which CloseCamera accepts.
  if (devices.empty()) return nullptr;
  camera = std::make_unique<CCameraHandleData>();
  EXPECT_TRUE(camera->Initialize());
  camera->m_hDevice = devices[0];
  EXPECT_EQ(ptp.OpenSession(devices[0], &camera->m_hSession, 1000), 0u);
  const ZSDK_CameraHandle h = camera->GetCameraHandle();
  CSDKAPI::AttachHandle(h, sdk);
  return h;
}

void CoreFixture::CloseCamera() {
  if (!camera) return;
  // The session is closed while the handle data still exists and the libraries are still loaded.
  if (camera->m_hSession) sdk->GetPTPCommand().CloseSession(camera->m_hSession, 1000);
  CSDKAPI::DetachHandle(sdk);
  camera.reset();
}
