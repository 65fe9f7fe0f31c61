#pragma once
// Acts as the front does: an instance table, the init command on it, the fake transports (or the
// real ones), and a camera handle data with an open session attached to the instance.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/camera_handle_data.h"
#include "core/command_init_exit.h"
#include "core/get_error_number.h"
#include "core/sdk_api.h"
#include "fake_qln_state.h"

class TestInitExit : public CCommandInitExit {
 public:
  explicit TestInitExit(int api) : CCommandInitExit(api) {}
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override {
    return GetApiNumber() == 0x1001 ? Init_SDK(sdk, ptp) : Exit_SDK(sdk, ptp);
  }
  CGetErrorNumber* CreateGetErrorNumberObj() override { return new CCameraGetErrorNumber; }
};

// A command that returns (or raises) a scripted error and records what it saw.
class ScriptedCommand : public CCommand {
 public:
  ScriptedCommand(ZSDK_CameraHandle h, NsSDK::SDKErr result, bool raise = false)
      : CCommand(0x4001, h), m_result(result), m_raise(raise) {}
  NsSDK::SDKErr CommandExec(CSDKAPI&, CPTPCommand&) override {
    ++runs;
    seenTimeout = GetCmdTimeout();
    if (m_raise) NsSDK::Raise(m_result);
    return m_result;
  }
  int runs = 0;
  uint32_t seenTimeout = 0;

 private:
  NsSDK::SDKErr m_result;
  bool m_raise;
};

// Points the main bundle at one of the test application folders.
void UseTestApp(const char* app);
// The control block of a fake transport in a test application folder (loads it if needed).
FakeQlnState* FakeState(const char* app, const char* file);
// Clears the process-wide state of the core between tests.
void ResetCoreStatics();

class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Enumerates on the given transports and opens the first device found; attaches the handle.
  ZSDK_CameraHandle OpenCamera(uint64_t transports = CPTPCommand::ENUM_TRANSPORT_USB);
  void CloseCamera();

  CSDKAPI* sdk = nullptr;
  FakeQlnState* usb = nullptr;
  FakeQlnState* ip = nullptr;
  std::unique_ptr<CCameraHandleData> camera;
};
