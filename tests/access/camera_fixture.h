#pragma once
// A session record over a loader of the fake front with its camera open, without the connection
// thread: the shooting, condition, live-view and interface-object tests drive it directly.
#include <memory>

#include "access_fixture.h"
#include "loader/korvane_sdk.h"
#include "session/session_record.h"

class CameraTest : public AccessTest {
 protected:
  void SetUp() override {
    UseFront("full");
    sdk_ = std::make_unique<CKorvaneSDK>(nullptr, "/", EventLog::Callback, &log_);
    ASSERT_EQ(sdk_->GetError(), 0);
    record_ = std::make_unique<_KORVANELR_INFO>();
    record_->loader = sdk_.get();
    record_->callback = EventLog::Callback;
    record_->user = &log_;
    ZSDK_CameraHandle h = nullptr;
    long mode = 0;
    char device[] = "IDEX:0";
    ASSERT_EQ(sdk_->m_api.ZSDK_OpenEx(device, &h, &mode, nullptr), 0);
    record_->cameraHandle = h;
    record_->connected = true;
    Script([](FakeFrontState& s) { s.calls.clear(); });
  }
  void TearDown() override {
    record_.reset();
    sdk_.reset();
    AccessTest::TearDown();
  }
  // The calls the bundle made, as "Name" or "SetProp 0x2201", in order.
  std::vector<std::string> CallNames() {
    return Read<std::vector<std::string>>([](FakeFrontState& s) {
      std::vector<std::string> names;
      for (const FakeCall& c : s.calls) names.push_back(c.name);
      return names;
    });
  }
  std::vector<FakeCall> Calls() {
    return Read<std::vector<FakeCall>>([](FakeFrontState& s) { return s.calls; });
  }
  // The modes of the release calls, in order.
  std::vector<long> Releases(const char* name = "Release") {
    std::vector<long> modes;
    for (const FakeCall& c : Calls())
      if (c.name == name) modes.push_back(c.args.at(0));
    return modes;
  }
  void Fail(const std::string& key, int times, long error) {
    Script([&](FakeFrontState& s) { s.failures[key] = {times, error}; });
  }

  EventLog log_;
  std::unique_ptr<CKorvaneSDK> sdk_;
  std::unique_ptr<_KORVANELR_INFO> record_;
};
