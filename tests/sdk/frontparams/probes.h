#pragma once
// Test views of the front's parameter classes: a description stored as a camera read would leave
// it, and the SDK error each request hands to its result.
#include <cstring>
#include <string>
#include <vector>

#include "params/param_caps.h"
#include "params/param_generic.h"

// Records the SDK error of the last SdkApiReturnValue call (0 when none failed).
template <class Base>
class Recording : public Base {
 public:
  Recording(int api, ZSDK_CameraHandle h, uint16_t code, QLN_PTP_DATA_TYPE type)
      : CParam(api, h, code, type), Base(api, h, code, type) {}
  int SdkApiReturnValue(NsSDK::SDKErr e) override {
    if (e != 0) lastError = e;
    return CParam::SdkApiReturnValue(e);
  }
  NsSDK::SDKErr lastError = 0;
};

class IntCapsProbe : public Recording<CParamForGetCapsInt> {
 public:
  IntCapsProbe(int api, QLN_PTP_DATA_TYPE type = QLN_PTP_DATA_TYPE_UINT16)
      : CParam(api, nullptr, 0x5000, type), Recording(api, nullptr, 0x5000, type) {}
  // As the description read leaves it: the values (a range as min, max), the form and the step.
  void Describe(QLN_PTP_PROP_FORM_FLAG form, const std::vector<int32_t>& values, int32_t step = 0) {
    EXPECT_EQ(GetCapsFunc_BeforeGetParam(), 0);
    m_Form = form;
    m_RangeStep = step;
    for (size_t i = 0; i < values.size() && i < params::kCapsIntCapacity; ++i) m_ReceiveBuffer[i] = values[i];
    m_ReceivedCount = static_cast<uint32_t>(values.size());
  }
  void SetReceivedCount(uint32_t n) { m_ReceivedCount = n; }
};

class StrCapsProbe : public Recording<CParamForGetCapsStr> {
 public:
  explicit StrCapsProbe(int api) : CParam(api, nullptr, 0xD241, QLN_PTP_DATA_TYPE_STRING),
      Recording(api, nullptr, 0xD241, QLN_PTP_DATA_TYPE_STRING) {}
  // Writes texts into the receive buffer chosen by the before-get step, one per 256-byte slot.
  void Receive(const std::vector<std::string>& texts) {
    char* out = reinterpret_cast<char*>(GetCapsFunc_ReceiveBuffer());
    ASSERT_NE(out, nullptr);
    for (size_t i = 0; i < texts.size(); ++i) {
      std::strncpy(out + i * 256, texts[i].c_str(), 255);
    }
    m_ReceivedCount = static_cast<uint32_t>(texts.size());
  }
  void SetReceivedCount(uint32_t n) { m_ReceivedCount = n; }
  char* ReceiveLocation() { return m_ReceiveLocation; }
};
