// Property values, request maps and capability records.
#include "camera/device_prop_value.h"

#include <cstdio>
#include <cstring>

namespace {

// The failure text and record size of each record kind.
struct RecordKind {
  const char* failure;
  std::size_t size;
};

constexpr RecordKind RecordKindOf(std::uint32_t kind) {
  switch (kind) {
    case kPropFocusArea: return {"Not FocusArea", sizeof(SDK_FocusArea)};
    case kPropMediaCapacity: return {"Not MediaCapacity", sizeof(_MEDIA_CAPACITY)};
    case kPropMediaStatus: return {"Not MediaStatus", sizeof(_MEDIA_STATUS)};
    case kPropWhiteBalanceTune: return {"Not WhiteBalanceTune", sizeof(_WB_TUNE)};
    case kPropFrameGuideGridInfo: return {"Not FrameGuideGridInfo", sizeof(_FRAME_GUIDE_GRID_INFO)};
    case kPropCopyright: return {"Not Copyright", sizeof(_COPY_RIGHT)};
    case kPropFolderName: return {"Not FolderName", sizeof(_FOLDER_NAME)};
    case kPropCropAreaFrameInfo: return {"Not CropAreaFrameInfo", sizeof(SDK_CropAreaFrameInfo)};
    case kPropCustomWBMode: return {"Not CustomWBMode", sizeof(SDK_CustomWBArea)};
    case kPropFocusLimiter: return {"Not FocusLimiter", sizeof(_FOCUS_LIMITER)};
    case kPropFocusLimiterPos: return {"Not FocusLimiterPos", sizeof(_FOCUS_LIMITER_POS)};
    case kPropColorMonochrome: return {"Not ColorMonochrome", sizeof(_COLOR_MONOCHROME)};
    case kPropCommandDialStatus: return {"Not CommandDialStatus", sizeof(_COMMAND_DIAL_STATUS)};
    case kPropFocusAreaCustom: return {"Not FocusAreaCustom", sizeof(_SDK_AFZoneCustom)};
    case kPropTransparentFrameInfo: return {"Not TransparentFrameInfo", sizeof(SDK_TransparentFrameInfo)};
    default: return {"", 0};
  }
}

}  // namespace

DevicePropValue::~DevicePropValue() { clearData(); }

void DevicePropValue::clearData() {
  if (m_pData == nullptr) return;
  if (m_bAlloc == 1) {
    switch (m_nType) {
      case kPropLong: delete static_cast<long*>(m_pData); break;
      case kPropVectorLong: delete static_cast<std::vector<long>*>(m_pData); break;
      case kPropMapLong: delete static_cast<LongMap*>(m_pData); break;
      default: delete[] static_cast<unsigned char*>(m_pData); break;  // texts, records, raw copies
    }
  }
  m_nType = kPropNone;
  m_pData = nullptr;
  m_lStatus = -1;
  m_vecParam.clear();
}

void DevicePropValue::SetRecord(std::uint32_t kind, const void* record, std::size_t size) {
  clearData();
  auto* copy = new unsigned char[size];
  std::memcpy(copy, record, size);
  m_pData = copy;
  m_bAlloc = 1;
  m_nType = kind;
}

void* DevicePropValue::Record(std::uint32_t kind, const char* failure) {
  if (m_nType != kind) throw DevicePropValueError(failure);
  return m_pData;
}

void DevicePropValue::setLogValue(long value) {
  clearData();
  m_pData = new long(value);
  m_bAlloc = 1;
  m_nType = kPropLong;
}

long DevicePropValue::LongValue() { return *static_cast<long*>(Record(kPropLong, "Not long")); }

void DevicePropValue::setPVoidValue(void* p, long length) {
  clearData();
  if (length >= 1) {
    auto* copy = new unsigned char[static_cast<std::size_t>(length)];
    std::memcpy(copy, p, static_cast<std::size_t>(length));
    m_pData = copy;
    m_bAlloc = 1;
  } else {
    m_pData = p;
    m_bAlloc = 0;
  }
  m_nType = kPropPVoid;
}

void* DevicePropValue::PVoidValue() {
  if (m_nType == kPropNone) throw DevicePropValueError("Not Alloc");
  return m_pData;
}

void DevicePropValue::SetStringValue(const char* text) { SetRecord(kPropString, text, std::strlen(text) + 1); }

const char* DevicePropValue::StringValue() {
  return static_cast<const char*>(Record(kPropString, "Not String"));
}

#define CAPDECK_RECORD_ACCESS(Type, Kind, Setter, Accessor)                                   \
  void DevicePropValue::Setter(Type* value) { SetRecord(Kind, value, sizeof(Type)); }         \
  Type* DevicePropValue::Accessor() {                                                          \
    return static_cast<Type*>(Record(Kind, RecordKindOf(Kind).failure));                       \
  }                                                                                            \
  static_assert(RecordKindOf(Kind).size == sizeof(Type));
CAPDECK_RECORD_ACCESS(SDK_FocusArea, kPropFocusArea, SetFocusArea, FocusAreaValue)
CAPDECK_RECORD_ACCESS(_MEDIA_CAPACITY, kPropMediaCapacity, SetMediaCapacity, MediaCapacityValue)
CAPDECK_RECORD_ACCESS(_MEDIA_STATUS, kPropMediaStatus, SetMediaStatus, MediaStatusValue)
CAPDECK_RECORD_ACCESS(_WB_TUNE, kPropWhiteBalanceTune, SetWhiteBalanceTune, WhiteBalanceTuneValue)
CAPDECK_RECORD_ACCESS(_FRAME_GUIDE_GRID_INFO, kPropFrameGuideGridInfo, SetFrameGuideGridInfo, FrameGuideGridInfoValue)
CAPDECK_RECORD_ACCESS(_COPY_RIGHT, kPropCopyright, SetCopyright, CopyrightValue)
CAPDECK_RECORD_ACCESS(_FOLDER_NAME, kPropFolderName, SetFolderName, FolderNameValue)
CAPDECK_RECORD_ACCESS(SDK_CropAreaFrameInfo, kPropCropAreaFrameInfo, SetCropAreaFrameInfo, CropAreaFrameInfoValue)
CAPDECK_RECORD_ACCESS(SDK_CustomWBArea, kPropCustomWBMode, SetCustomWBMode, CustomWBModeValue)
CAPDECK_RECORD_ACCESS(_FOCUS_LIMITER, kPropFocusLimiter, SetFocusLimiter, FocusLimiterValue)
CAPDECK_RECORD_ACCESS(_FOCUS_LIMITER_POS, kPropFocusLimiterPos, SetFocusLimiterPos, FocusLimiterPosValue)
CAPDECK_RECORD_ACCESS(_COLOR_MONOCHROME, kPropColorMonochrome, SetColorMonochrome, ColorMonochromeValue)
CAPDECK_RECORD_ACCESS(_COMMAND_DIAL_STATUS, kPropCommandDialStatus, SetCommandDialStatus, CommandDialStatusValue)
CAPDECK_RECORD_ACCESS(_SDK_AFZoneCustom, kPropFocusAreaCustom, SetFocusAreaCustom, FocusAreaCustomValue)
CAPDECK_RECORD_ACCESS(SDK_TransparentFrameInfo, kPropTransparentFrameInfo, SetTransparentFrameInfo,
                      TransparentFrameInfoValue)
#undef CAPDECK_RECORD_ACCESS

void DevicePropValue::setVectorLongValue(std::vector<long>* value) {
  clearData();
  m_pData = new std::vector<long>(*value);
  m_bAlloc = 1;
  m_nType = kPropVectorLong;
}

std::vector<long>* DevicePropValue::VectorLongValue() {
  return static_cast<std::vector<long>*>(Record(kPropVectorLong, "Not vector<long>"));
}

void DevicePropValue::setMapLongValue(LongMap* value) {
  clearData();
  m_pData = new LongMap(*value);
  m_bAlloc = 1;
  m_nType = kPropMapLong;
}

DevicePropValue::LongMap* DevicePropValue::MapLongValue() {
  return static_cast<LongMap*>(Record(kPropMapLong, "Not map<string, long>"));
}

DevicePropValue& DevicePropValue::operator=(long value) {
  setLogValue(value);
  return *this;
}

DevicePropValue& DevicePropValue::operator=(void*) {
  clearData();
  m_nType = kPropPVoid;
  return *this;
}

DevicePropValue& DevicePropValue::operator=(const char* text) {
  SetStringValue(text);
  return *this;
}

DevicePropMap::iterator DevicePropMap::find(const char* name) {
  const std::size_t length = std::strlen(name);
  for (auto it = begin(); it != end(); ++it) {
    const std::string& key = it->first;
    const std::size_t colon = key.find(':');
    const std::size_t from = colon == std::string::npos ? 0 : colon + 1;
    if (key.size() - from == length && key.compare(from, length, name) == 0) return it;
  }
  return end();
}

std::string DevicePropMap::GetOrgKeyName(const char* key) {
  const char* colon = std::strchr(key, ':');
  return colon != nullptr ? std::string(colon + 1) : std::string(key);
}

std::string DevicePropMap::MakeSeqKeyName(int sequence, const char* name) {
  char key[264];
  std::snprintf(key, sizeof key, "%04d:%s", sequence, name);
  return key;
}

bool DevicePropMap::CheckAllStatusOK() const {
  for (const auto& [key, value] : *this) {
    if (value.m_lStatus != 0) return false;
  }
  return true;
}

DeviceCapInfo::DeviceCapInfo()
    : m_pValueList2(std::make_unique<DeviceCapValueList2>()), m_pValueList3(std::make_unique<DeviceCapValueList3>()) {}

DeviceCapInfo::DeviceCapInfo(DeviceCapInfo* source) : DeviceCapInfo() { Copy(source); }

DeviceCapInfo::~DeviceCapInfo() = default;

void DeviceCapInfo::Clear() {
  m_vecValueName.clear();
  m_vecValue.clear();
  m_nForm = 0;
  std::memset(m_lRange, 0, sizeof m_lRange);
  *m_pValueList2 = {};
  *m_pValueList3 = {};
}

void DeviceCapInfo::Copy(DeviceCapInfo* source) {
  Clear();
  if (source == nullptr) return;
  m_nForm = source->m_nForm;
  m_vecValueName = source->m_vecValueName;
  m_vecValue = source->m_vecValue;
  std::memcpy(m_lRange, source->m_lRange, sizeof m_lRange);
  *m_pValueList2 = *source->m_pValueList2;
  *m_pValueList3 = *source->m_pValueList3;
}

void DeviceMap<DeviceCapInfo*>::clear() {
  for (auto& [key, record] : *this) delete record;
  std::map<std::string, DeviceCapInfo*>::clear();
}

void DeviceMap<DeviceCapInfo*>::Copy(DeviceMap& source) {
  if (&source == this) return;
  clear();
  for (auto& [key, record] : source) emplace(key, new DeviceCapInfo(record));
}
