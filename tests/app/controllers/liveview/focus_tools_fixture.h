#pragma once
// The live-view controller with an AF-area controller over the scripted bundle, a reported model
// name the test chooses, and the model-table rows the focus tools read.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "camera/camera_state_rules.h"
#include "controllers/liveview/kvt_ctrl_af_area.h"
#include "liveview_fixture.h"
#include "platform/product_ids.h"
#include "platform/product_name.h"
#include "zsdk/zsdk_entry_points.h"

namespace liveview_test {

class FocusToolsTest : public LiveviewTest {
 protected:
  void SetUp() override {
    LiveviewTest::SetUp();
    Model() = "Testo";
    CKVCamera::m_pfnGetDeviceInfo = [](_KORVANELR_INFO**, ZSDK_DeviceInformation* info) {
      std::snprintf(info->strProductName, sizeof info->strProductName, "%s", Model().c_str());
      return 0;
    };
    af_ = std::make_unique<KVTCtrlAFArea>();
    af_->SetCallback(&FocusToolsTest::AFViewCallback, this);
  }
  void TearDown() override {
    af_.reset();
    CKVCamera::m_pfnGetDeviceInfo = nullptr;
    LiveviewTest::TearDown();
  }
  static std::string& Model() {
    static std::string model;
    return model;
  }
  static void ReportDrisk() { Model() = DecodeProductName(PRODUCT_ID_015, PRODUCT_ID_015_SIZE); }
  static void ReportVorel() { Model() = DecodeProductName(PRODUCT_ID_010, PRODUCT_ID_010_SIZE); }
  static long AFViewCallback(long event, void* user, long, void*) {
    auto* self = static_cast<FocusToolsTest*>(user);
    std::lock_guard<std::mutex> g(self->afView_.m);
    self->afView_.events.push_back(event);
    return 0;
  }
  // The cached values of the AF-area controller follow the camera object's condition.
  void RefreshAFArea() { af_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr); }
  // Single-point frame scales in thousandths by size code.
  void PutSingleScales(std::initializer_list<std::pair<long, long>> rows) {
    KVCapsRecords records;
    for (const auto& [size, scale] : rows) records.push_back({{"_VAL", size}, {"FOCUSSIZE_SCALE_W", scale}, {"FOCUSSIZE_SCALE_H", scale}});
    profile_->Put("FocusSizeSingle", records);
  }
  void SetUserArea(long x, long y, long size) {
    SDK_FocusArea area{{x, y, size}};
    camera_->SetUserFocusAreaValue(area);
  }

  // The camera calls logged, one a line, for failure messages.
  std::string LogText() {
    std::string all;
    for (const std::string& call : cam_.log.Texts()) all += "\n  " + call;
    return all;
  }

  Heard afView_;
  std::unique_ptr<KVTCtrlAFArea> af_;
};

}  // namespace liveview_test
