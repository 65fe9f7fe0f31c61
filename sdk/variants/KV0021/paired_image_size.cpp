#include "KV0021/paired_image_size.h"

#include <algorithm>

#include "core/family_tables.h"
#include "core/property_access.h"
#include "core/sdk_errors.h"
#include "module/frame.h"
#include "module/sdk_functions.h"
#include "params/param_caps.h"

namespace variants::kv0021 {
namespace {

std::string PairText(long aspect, long size) { return std::to_string(aspect) + std::to_string(size); }

// One property's capability as a list: an enumeration as the camera gives it, a range expanded,
// at most kMostValues values.
class PairCapsRead : public CParamForGetCapsInt {
 public:
  PairCapsRead(ZSDK_CameraHandle h, uint16_t property)
      : CParam(CCameraParamCapImageSize::API, h, property, QLN_PTP_DATA_TYPE_UINT16),
        CParamForGetCapsInt(CCameraParamCapImageSize::API, h, property, QLN_PTP_DATA_TYPE_UINT16) {}

  NsSDK::SDKErr Read(std::vector<long>& out) {
    NsSDK::SDKErr err = InitializeCommonAPI(nullptr);
    if (err != 0) return err;
    long values[CCameraParamCapImageSize::kMostValues] = {};
    long count = CCameraParamCapImageSize::kMostValues;
    GetApiCapsBuffer(values, &count);
    err = GetCapsFunc();
    if (err == 0 && GetCapsFunc_ReturnValue(0) != 0) err = sdkerr::kInvalidOperation;
    if (err != 0) return err;
    if (m_Form == QLN_PTP_FORM_RANGE) {
      count = CCameraParamCapImageSize::kMostValues;
      if (ConvertToEnum(&count, values) == 0) return sdkerr::kInvalidOperation;
    }
    out.assign(values, values + std::clamp<long>(count, 0, CCameraParamCapImageSize::kMostValues));
    return sdkerr::kOk;
  }
};

}  // namespace

std::optional<long> CodeOfPair(long aspect, long size) {
  const std::string text = PairText(aspect, size);
  for (const core::ImageSizeRow& row : core::Family().imageSizes)
    if (text == row.text) return static_cast<long>(row.value);
  return std::nullopt;
}

NsSDK::SDKErr CCameraParamImageSize::CheckParameter() {
  const NsSDK::SDKErr err = CCommand::CheckParameter();
  if (err != 0) return err;
  return GetApiNumber() == GET_API && m_Destination == nullptr ? sdkerr::kNullArgument : sdkerr::kOk;
}

NsSDK::SDKErr CCameraParamImageSize::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == SET_API) return Exec_SetImageSize();
  if (GetApiNumber() == GET_API) return Exec_GetImageSize();
  return sdkerr::kInvalidOperation;
}

NsSDK::SDKErr CCameraParamImageSize::Exec_SetImageSize() {
  const core::ImageSizeRow* found = nullptr;
  for (const core::ImageSizeRow& row : core::Family().imageSizes)
    if (row.value == m_ApiValue) {
      found = &row;
      break;
    }
  if (found == nullptr) return sdkerr::kOutOfRange;
  const long digits = std::strtol(found->text, nullptr, 10);
  NsSDK::SDKErr err = PropertyAccess::SetInt(GetCameraHandle(), kAspectProperty, QLN_PTP_DATA_TYPE_UINT16,
                                             digits / 10, GetCmdTimeout());
  if (err == 0)
    err = PropertyAccess::SetInt(GetCameraHandle(), kSizeProperty, QLN_PTP_DATA_TYPE_UINT16, digits % 10,
                                 GetCmdTimeout());
  return err;
}

NsSDK::SDKErr CCameraParamImageSize::Exec_GetImageSize() {
  long aspect = 0, size = 0;
  NsSDK::SDKErr err =
      PropertyAccess::GetInt(GetCameraHandle(), kAspectProperty, QLN_PTP_DATA_TYPE_UINT16, &aspect, GetCmdTimeout());
  if (err == 0)
    err = PropertyAccess::GetInt(GetCameraHandle(), kSizeProperty, QLN_PTP_DATA_TYPE_UINT16, &size, GetCmdTimeout());
  if (err != 0) return err;
  const std::optional<long> code = CodeOfPair(aspect, size);
  if (!code) return sdkerr::kInternal;
  *m_Destination = *code;
  return sdkerr::kOk;
}

NsSDK::SDKErr CCameraParamCapImageSize::CheckParameter() {
  const NsSDK::SDKErr err = CCommand::CheckParameter();
  if (err != 0) return err;
  if (m_Count == nullptr) return sdkerr::kNullArgument;
  // With a list, the count is its room: below zero is refused before the camera is asked.
  return m_Values != nullptr && *m_Count < 0 ? sdkerr::kOutOfRange : sdkerr::kOk;
}

NsSDK::SDKErr CCameraParamCapImageSize::CommandExec(CSDKAPI&, CPTPCommand&) {
  return GetApiNumber() == API ? Exec_CapImageSize() : sdkerr::kInvalidOperation;
}

// Up to 100 x 100 pairs, of which at most kMostCodes codes are written: the count is the number of
// codes the array receives (or would receive, asked without one).
NsSDK::SDKErr CCameraParamCapImageSize::Exec_CapImageSize() {
  std::vector<long> aspects, sizes;
  NsSDK::SDKErr err = PairCapsRead(GetCameraHandle(), kAspectProperty).Read(aspects);
  if (err == 0) err = PairCapsRead(GetCameraHandle(), kSizeProperty).Read(sizes);
  if (err != 0) return err;
  const long room = m_Values != nullptr ? std::min(*m_Count, kMostCodes) : kMostCodes;
  long codes = 0;
  for (long aspect : aspects)
    for (long size : sizes) {
      const std::optional<long> code = CodeOfPair(aspect, size);
      if (!code || codes == room) continue;
      if (m_Values != nullptr) m_Values[codes] = *code;
      ++codes;
    }
  *m_Count = codes;
  return sdkerr::kOk;
}

}  // namespace variants::kv0021

using variants::kv0021::CCameraParamCapImageSize;
using variants::kv0021::CCameraParamImageSize;

long SDK_CapImageSize(ZSDK_CameraHandle hCamera, long* plNum, long* plImageSize) {
  return module::Exported("CapImageSize", hCamera, [&] {
    CCameraParamCapImageSize request(CCameraParamCapImageSize::API, hCamera);
    request.m_Values = plImageSize;
    request.m_Count = plNum;
    return module::RunCommand(request);
  });
}

long SDK_SetImageSize(ZSDK_CameraHandle hCamera, long lImageSize) {
  return module::Exported("SetImageSize", hCamera, [&] {
    CCameraParamImageSize request(CCameraParamImageSize::SET_API, hCamera);
    request.m_ApiValue = lImageSize;
    return module::RunCommand(request);
  });
}

long SDK_GetImageSize(ZSDK_CameraHandle hCamera, long* plImageSize) {
  return module::Exported("GetImageSize", hCamera, [&] {
    CCameraParamImageSize request(CCameraParamImageSize::GET_API, hCamera);
    request.m_Destination = plImageSize;
    return module::RunCommand(request);
  });
}
