#include "params/image_params.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "core/camera_handle_data.h"
#include "core/family_tables.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "core/trace.h"
#include "params/caps_convention.h"
#include "params/device_information.h"
#include "params/param_caps.h"

namespace {

const params::TableMapping kDigitalZoom{.rows = params::kDigitalZoomTable, .device16Bit = true};
const params::TableMapping kLiveViewZoom{.rows = params::kLiveViewZoomTable};
const params::TableMapping kLiveViewColorMode{.rows = params::kLiveViewColorModeTable};
const params::TableMapping kLiveImageTuning{.rows = params::kLiveImageTuningTable};
const params::TableMapping kLiveImageExposure{
    .rows = {}, .device16Bit = true, .checkRange = true, .minimum = 18, .maximum = 60};

// The first row of the code in a size table of the installed family, or null.
const char* TextOfIndex(std::span<const core::ImageSizeRow> table, long index) {
  for (const auto& row : table)
    if (row.value == index) return row.text;
  return nullptr;
}

std::optional<long> IndexOfText(const char* text, size_t capacity) {
  const size_t length = strnlen(text, capacity);
  for (const auto& row : core::Family().imageSizes)
    if (std::strlen(row.text) == length && std::memcmp(row.text, text, length) == 0) return row.value;
  return std::nullopt;
}

bool NumericSizes() { return !core::Family().numericImageSizes.empty(); }

std::optional<long> SdkCodeOfCamera(long camera) {
  for (const core::ValueRow& row : core::Family().numericImageSizes)
    if (row.dev == camera) return row.api;
  return std::nullopt;
}

long CameraCodeOfSdk(long sdk) {
  for (const core::ValueRow& row : core::Family().numericImageSizes)
    if (row.api == sdk) return row.dev;
  return sdk;  // a code the table lacks goes to the camera as it is
}

uint16_t SizeProperty() {
  return NumericSizes() ? CCameraParamImageSize::NUMERIC_PROPERTY : CCameraParamImageSize::PROPERTY;
}
QLN_PTP_DATA_TYPE SizeType() { return NumericSizes() ? QLN_PTP_DATA_TYPE_UINT16 : QLN_PTP_DATA_TYPE_STRING; }

}  // namespace

// ---- image size ----

CCameraParamImageSize::CCameraParamImageSize(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, SizeProperty(), SizeType()),
      CCameraParamForSetFunc(apiNumber, camera, SizeProperty(), SizeType()),
      CParamForGetFunc(apiNumber, camera, SizeProperty(), SizeType()) {}

CCameraParamImageSize::~CCameraParamImageSize() = default;

NsSDK::SDKErr CCameraParamImageSize::SetFunc_BeforeSetParam() {
  if (NumericSizes()) {
    m_SendNumber = static_cast<int32_t>(CameraCodeOfSdk(m_ApiValue));
    return sdkerr::kOk;
  }
  const core::FamilyTables& family = core::Family();
  // A family without crop sizes looks the code up alone: its camera's crop mode is not read.
  if (family.cropImageSizes.empty()) {
    m_SendLocation = TextOfIndex(family.imageSizes, m_ApiValue);
    return m_SendLocation == nullptr ? sdkerr::kOutOfRange : sdkerr::kOk;
  }
  CSDKAPI* sdk = CSDKAPI::GetInstance(GetCameraHandle(), true);
  if (sdk == nullptr) return sdkerr::kInternal;
  int32_t cropMode = 0;
  const NsSDK::SDKErr err =
      sdk->GetPTPCommand().GetDeviceProperty(GetSessionHandle(), params::kCropModeProperty, QLN_PTP_DATA_TYPE_UINT16,
                                             reinterpret_cast<GET_DEVICE_PROP_DATA>(&cropMode), 0, GetCmdTimeout());
  if (err != 0) return err;
  // In crop mode 2 a code takes its crop size; the family says whether the others may be sent.
  const bool crop = static_cast<uint32_t>(cropMode) == params::kCropModeSquare;
  m_SendLocation = crop ? TextOfIndex(family.cropImageSizes, m_ApiValue) : nullptr;
  if (m_SendLocation == nullptr && !(crop && family.cropSizesOnly))
    m_SendLocation = TextOfIndex(family.imageSizes, m_ApiValue);
  if (m_SendLocation == nullptr) return sdkerr::kOutOfRange;
  return sdkerr::kOk;
}

SET_DEVICE_PROP_DATA CCameraParamImageSize::SetFunc_SendValue() {
  if (NumericSizes()) return static_cast<SET_DEVICE_PROP_DATA>(static_cast<uint32_t>(m_SendNumber));
  return reinterpret_cast<SET_DEVICE_PROP_DATA>(m_SendLocation);
}

NsSDK::SDKErr CCameraParamImageSize::GetFunc_BeforeGetParam() {
  if (m_Destination == nullptr) return sdkerr::kNullArgument;
  std::memset(m_ReceiveBuffer, 0, sizeof m_ReceiveBuffer);
  m_ReceiveLocation = m_ReceiveBuffer;
  m_ReceiveNumber = 0;
  return sdkerr::kOk;
}

GET_DEVICE_PROP_DATA CCameraParamImageSize::GetFunc_ReceiveValue() {
  if (NumericSizes()) return reinterpret_cast<GET_DEVICE_PROP_DATA>(&m_ReceiveNumber);
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_ReceiveLocation);
}

uint32_t CCameraParamImageSize::GetFunc_ReceiveSize() { return NumericSizes() ? 0 : RECEIVE_SIZE; }

int CCameraParamImageSize::GetFunc_ReturnValue(NsSDK::SDKErr err) {
  if (err != 0) return SdkApiReturnValue(err);
  const std::optional<long> index = NumericSizes() ? SdkCodeOfCamera(static_cast<uint16_t>(m_ReceiveNumber))
                                                   : IndexOfText(m_ReceiveBuffer, sizeof m_ReceiveBuffer);
  if (!index) return SdkApiReturnValue(sdkerr::kInternal);
  if (m_Destination != nullptr) *m_Destination = *index;
  return SdkApiReturnValue(0);
}

NsSDK::SDKErr CCameraParamImageSize::DevPropToApiParam(ZSDK_CameraHandle camera, params::PendingChanges& changes,
                                                       SDK_PROPERTY* record) {
  if (record == nullptr) return sdkerr::kNullArgument;
  if (CCameraHandleData::GetCameraHandleData(camera) == nullptr) return sdkerr::kNoHandle;
  params::TakeNewest(changes, PROPERTY);  // the text property's entry, numeric sizes or not
  long index = 0;
  CCameraParamImageSize get(GET_API, camera);
  get.m_Destination = &index;
  NsSDK::SDKErr err = get.InitializeCommonAPI(nullptr);
  if (err == 0) err = get.GetParamFunc();
  if (err != 0) return err;
  get.GetFunc_ReturnValue(0);
  record->value[0] = index;
  return sdkerr::kOk;
}

void CCameraParamImageSize::CnvImageSize(long* count, char* texts, long* values) {
  if (count == nullptr) return;
  if (*count < 1 || texts == nullptr) {
    *count = 0;
    return;
  }
  const long entries = std::min<long>(*count, params::kCapsStrCapacity);
  long matches = 0;
  for (long i = 0; i < entries; ++i) {
    const std::optional<long> index = IndexOfText(texts + i * params::kCapsStrEntrySize, params::kCapsStrEntrySize);
    if (!index) continue;
    if (values != nullptr) values[matches] = *index;
    ++matches;
  }
  *count = matches;
}

// ---- image size capability ----

CCameraParamCapImageSize::CCameraParamCapImageSize(int apiNumber, ZSDK_CameraHandle camera)
    : CCommand(apiNumber, camera) {}

NsSDK::SDKErr CCameraParamCapImageSize::CheckParameter() {
  if (GetApiNumber() == API && m_Count == nullptr) {
    DEBUG_LOG_PRINTF("  CCameraParamCapImageSize::CheckParameter() Error catch result=%d", 3);
    return sdkerr::kNullArgument;
  }
  // With a list, the count is its room: below zero is refused before the camera is asked.
  if (GetApiNumber() == API && m_Values != nullptr && *m_Count < 0) return sdkerr::kOutOfRange;
  return sdkerr::kOk;
}

NsSDK::SDKErr CCameraParamCapImageSize::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() != API) {
    DEBUG_LOG_PRINTF("  CCameraParamCapImageSize::CommandExec() Error catch result=%d", 22);
    return sdkerr::kInvalidOperation;
  }
  return NumericSizes() ? Exec_CapNumericImageSize() : Exec_CapImageSize();
}

// The camera's codes go into the caller's list by the capability rules, then become SDK codes in
// place; a code the table lacks stops the mapping with 21 and leaves the rest as the camera sent them.
NsSDK::SDKErr CCameraParamCapImageSize::Exec_CapNumericImageSize() {
  CParamForGetCapsInt caps(API, GetCameraHandle(), CCameraParamImageSize::NUMERIC_PROPERTY, QLN_PTP_DATA_TYPE_UINT16);
  NsSDK::SDKErr err = caps.InitializeCommonAPI(nullptr);
  if (err != 0) return err;
  caps.GetApiCapsBuffer(m_Values, m_Count);
  err = caps.GetCapsFunc();
  if (err == 0 && caps.GetCapsFunc_ReturnValue(0) != 0) err = 22;
  if (err != 0 || m_Values == nullptr) return err;
  for (long i = 0; i < *m_Count; ++i) {
    const std::optional<long> code = SdkCodeOfCamera(m_Values[i]);
    if (!code) return sdkerr::kInternal;
    m_Values[i] = *code;
  }
  return sdkerr::kOk;
}

// The caller's count on input is the room of its array (with one): at most that many values.
NsSDK::SDKErr CCameraParamCapImageSize::Exec_CapImageSize() {
  const long room = m_Values != nullptr ? *m_Count : params::kCapsStrCapacity;
  CParamForGetCapsStr caps(API, GetCameraHandle(), CCameraParamImageSize::PROPERTY, QLN_PTP_DATA_TYPE_STRING);
  NsSDK::SDKErr err = caps.InitializeCommonAPI(nullptr);
  if (err != 0) return err;
  auto block = std::make_unique<char[]>(params::kCapsStrBufferSize);
  char* flat[1] = {block.get()};
  *m_Count = params::kCapsStrCapacity;
  caps.GetApiCapsBuffer(flat, m_Count);
  err = caps.GetCapsFunc();
  if (err == 0 && caps.GetCapsFunc_ReturnValue(0) != 0) err = 22;
  if (err != 0) {
    DEBUG_LOG_PRINTF("  CCameraParamImageSize::Exec_CapImageSize() Error catch result=%d", static_cast<int>(err));
    return err;
  }
  CCameraParamImageSize convert(API, GetCameraHandle());
  if (m_Values == nullptr) {
    convert.CnvImageSize(m_Count, block.get(), nullptr);
    return sdkerr::kOk;
  }
  std::vector<long> sizes(params::kCapsStrCapacity);
  convert.CnvImageSize(m_Count, block.get(), sizes.data());
  *m_Count = std::min(*m_Count, room);
  std::copy_n(sizes.begin(), *m_Count, m_Values);
  return sdkerr::kOk;
}

// ---- zoom and live view ----

CCameraParamDigitalZoom::CCameraParamDigitalZoom(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT8),
      CTableMappedParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT8, kDigitalZoom) {}

CCameraParamLiveViewZoom::CCameraParamLiveViewZoom(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16),
      CTableMappedParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16, kLiveViewZoom) {}

CCameraParamLiveViewColorMode::CCameraParamLiveViewColorMode(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16),
      CTableMappedParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16, kLiveViewColorMode) {}

CCameraParamLiveImageTuning::CCameraParamLiveImageTuning(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16),
      CTableMappedParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16, kLiveImageTuning) {}

CCameraParamLiveImageManualExposure::CCameraParamLiveImageManualExposure(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_INT16),
      CTableMappedParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_INT16, kLiveImageExposure) {}
