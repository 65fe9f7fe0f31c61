#pragma once
// Acts as the SDK front does: an instance table, the init command, a detection that binds the real
// QLNPTPIP.dylib from build/ by name and finds the simulated camera on loopback, an open camera
// handle registered for its instance, and the user callback recording its events.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "params/param_caps.h"
#include "params/param_generic.h"
#include "core/param_pipeline.h"
#include "core/camera_handle_data.h"
#include "core/get_error_number.h"
#include "session/session_device_commands.h"
#include "sim/camera.h"
#include "sim/params/change_report_source.h"
#include "sim/params/param_model.h"
#include "sim_fixture.h"

namespace sdk_test {


// Events the user callback saw, in order.
class EventLog {
 public:
  static long Callback(ZSDK_CameraHandle, long event, unsigned long user) {
    auto* log = reinterpret_cast<EventLog*>(user);
    {
      std::lock_guard<std::mutex> lock(log->mutex_);
      log->events_.push_back(event);
    }
    log->changed_.notify_all();
    return 0;
  }
  std::vector<long> Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  // Waits (real time) until `count` events arrived.
  bool WaitFor(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return events_.size() >= count; });
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<long> events_;
};

class SdkHarness : public ::testing::Test {
 protected:
  // Properties the camera does not have; the reset expansion must skip them.
  virtual std::set<uint16_t> AbsentProperties() const { return {0xD333, 0xD01D}; }

  void SetUp() override {
    ::setenv("CAPDECK_DISCOVERY_INTERFACES", "lo", 1);
    ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "1000", 1);
    // A port nobody answers on, until the discovery responder has bound its own.
    ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(qln_test::FreePort(SOCK_DGRAM)).c_str(), 1);
    ::setenv("CAPDECK_NOTIFY_PORT", std::to_string(qln_test::FreePort(SOCK_STREAM)).c_str(), 1);
    sim::CameraConfig config = sim::DefaultConfig();
    sim::params::AddParameterProperties(config, AbsentProperties());
    camera = std::make_unique<sim::Camera>(config);
    report = std::make_unique<sim::params::ChangeReportSource>(*camera);
    sim::PtpIpSettings ptpip;
    ptpip.port = 0;
    server = std::make_unique<sim::PtpIpServer>(*camera, ptpip);
    ASSERT_TRUE(server->start()) << server->error();
    ::setenv("CAPDECK_PTPIP_PORT", std::to_string(server->port()).c_str(), 1);
    discovery = std::make_unique<sim::DiscoveryResponder>(*camera, sim::FreePortDiscoverySettings());
    ASSERT_TRUE(discovery->start()) << discovery->error();
    ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(discovery->port()).c_str(), 1);

    sdk = CSDKAPI::InitInstance();
    ASSERT_NE(sdk, nullptr);
    ASSERT_TRUE(CSDKAPI::CreateInstance(2));
    for (int i = 0; i < CSDKAPI::GetInstanceSize(); ++i) {
      CCameraCommandInitExit init(CCameraCommandInitExit::API_INIT);
      ASSERT_EQ(CSDKAPI::GetInstanceOfIndex(i)->API_InitExit(init), 0) << i;
      CSDKAPI::GetInstanceOfIndex(i)->GetPTPCommand().SetEnumTransports(CPTPCommand::ENUM_TRANSPORT_NETWORK);
    }
    CCommandDetect::SetNetworkTargets("127.0.0.1", QLN_ENUM_MODE_ADDRESS_LIST);
  }

  void TearDown() override {
    if (handle != nullptr) Close();
    CCameraPropertyList::JoinSDKCloseThread();
    for (int i = 0; i < CSDKAPI::GetInstanceSize(); ++i) {
      CCameraCommandInitExit exit(CCameraCommandInitExit::API_EXIT);
      // An instance that refuses to terminate (a session still counted as open) keeps its
      // transports started for the next test's detection, which then finds no camera.
      EXPECT_EQ(CSDKAPI::GetInstanceOfIndex(i)->API_InitExit(exit), 0) << "instance " << i << " did not terminate";
    }
    CSDKAPI::ExitInstance();
    CCommandDetect::SetNetworkTargets(nullptr, 0);
    if (discovery) discovery->stop();
    if (server) server->stop();
  }

  long Detect() {
    long count = -1;
    CCameraCommandDetect detect(0x1010, nullptr);
    detect.m_pCount = &count;
    EXPECT_EQ(sdk->API_CommandExec(detect), 0);
    return count;
  }

  // Detects and opens the camera on the first free instance, as the front's open does.
  void DetectAndOpen() {
    ASSERT_EQ(Detect(), 1);
    CSDKAPI* free = CSDKAPI::GetInstance(nullptr, false);
    ASSERT_NE(free, nullptr);
    CCameraCommandOpenClose open(CCommandOpenClose::API_OPEN, nullptr);
    open.SetParam(0, &handle, &EventLog::Callback, reinterpret_cast<unsigned long>(&events));
    ASSERT_EQ(free->API_CommandExec(open), 0);
    ASSERT_NE(handle, nullptr);
    CSDKAPI::AttachHandle(handle, free);
  }

  void Close() {
    CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
    CCameraCommandOpenClose close(CCommandOpenClose::API_CLOSE, handle);
    EXPECT_EQ(instance->API_CommandExec(close), 0);
    CSDKAPI::DetachHandle(instance);
    handle = nullptr;
  }

  // What the front does after a request that disposed of the handle itself (a whole firmware
  // update powers the camera off): the open-session count goes down and the instance is free, so
  // the SDK terminates and the rebooted camera can be detected and opened anew.
  virtual void ForgetDisposedHandle() {
    CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
    if (CCommandOpenClose::st_SessionCount > 0) --CCommandOpenClose::st_SessionCount;
    if (instance) CSDKAPI::DetachHandle(instance);
    handle = nullptr;
  }

  CSDKAPI* Instance() { return CSDKAPI::GetInstance(handle, true); }
  CCameraHandleData* Data() { return CCameraHandleData::GetCameraHandleData(handle); }
  CCameraPropertyList& List() { return Data()->m_PropList; }

  // The public error number stored for the handle by the last failed call.
  long LastErrorNumber() {
    long api = 0, number = 0;
    CGetErrorNumber::GetErrorNumber(handle, &api, &number);
    return number;
  }

  // Runs a request object's own pipeline directly (bound, no entry): the SDK error number.
  template <class Request, class Run>
  NsSDK::SDKErr Direct(Request& request, Run run) {
    const NsSDK::SDKErr bound = request.InitializeCommonAPI(nullptr);
    return bound != 0 ? bound : run(request);
  }

  int64_t SimInt(uint16_t code) { return std::get<int64_t>(*camera->property_value(code)); }
  std::string SimText(uint16_t code) { return std::get<std::string>(*camera->property_value(code)); }

  std::unique_ptr<sim::Camera> camera;
  std::unique_ptr<sim::params::ChangeReportSource> report;
  std::unique_ptr<sim::PtpIpServer> server;
  std::unique_ptr<sim::DiscoveryResponder> discovery;
  CSDKAPI* sdk = nullptr;
  ZSDK_CameraHandle handle = nullptr;
  EventLog events;
};

}  // namespace sdk_test
