#pragma once
// The values, request maps and capability records that carry camera settings by property name
// between the camera object and its callers. None of them locks: the owner serialises access.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "camera/camera_records.h"

// Raised by an accessor asked for a kind the value does not hold; what() is the kind's text.
class DevicePropValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Kinds of DevicePropValue::m_nType.
enum DevicePropKind : std::uint32_t {
  kPropNone = 0,
  kPropLong = 1,
  kPropPVoid = 2,
  kPropString = 3,
  kPropFocusArea = 4,
  kPropMediaCapacity = 5,
  kPropMediaStatus = 6,
  kPropWhiteBalanceTune = 7,
  kPropFrameGuideGridInfo = 8,
  kPropCopyright = 9,
  kPropVectorLong = 10,
  kPropMapLong = 11,
  kPropFolderName = 12,
  kPropCropAreaFrameInfo = 13,
  kPropCustomWBMode = 14,
  kPropFocusLimiter = 15,
  kPropFocusLimiterPos = 16,
  kPropColorMonochrome = 17,
  kPropCommandDialStatus = 18,
  kPropFocusAreaCustom = 19,
  kPropTransparentFrameInfo = 20,
};

// One property value of any shape. Never copied: maps create values in place.
class DevicePropValue final {
 public:
  using LongMap = std::map<std::string, long>;

  DevicePropValue() = default;
  ~DevicePropValue();
  DevicePropValue(const DevicePropValue&) = delete;
  DevicePropValue& operator=(const DevicePropValue&) = delete;

  virtual void clearData();
  virtual void setLogValue(long value);
  virtual long LongValue();
  // length >= 1: a private copy of length bytes; otherwise p itself is stored (not owned).
  virtual void setPVoidValue(void* p, long length);
  virtual void* PVoidValue();
  virtual void SetStringValue(const char* text);
  virtual const char* StringValue();
  virtual void SetFocusArea(SDK_FocusArea* value);
  virtual SDK_FocusArea* FocusAreaValue();
  virtual void SetMediaCapacity(_MEDIA_CAPACITY* value);
  virtual _MEDIA_CAPACITY* MediaCapacityValue();
  virtual void SetMediaStatus(_MEDIA_STATUS* value);
  virtual _MEDIA_STATUS* MediaStatusValue();
  virtual void SetWhiteBalanceTune(_WB_TUNE* value);
  virtual _WB_TUNE* WhiteBalanceTuneValue();
  virtual void SetFrameGuideGridInfo(_FRAME_GUIDE_GRID_INFO* value);
  virtual _FRAME_GUIDE_GRID_INFO* FrameGuideGridInfoValue();
  virtual void SetCopyright(_COPY_RIGHT* value);
  virtual _COPY_RIGHT* CopyrightValue();
  virtual void SetFolderName(_FOLDER_NAME* value);
  virtual _FOLDER_NAME* FolderNameValue();
  virtual void SetCropAreaFrameInfo(SDK_CropAreaFrameInfo* value);
  virtual SDK_CropAreaFrameInfo* CropAreaFrameInfoValue();
  virtual void SetCustomWBMode(SDK_CustomWBArea* value);
  virtual SDK_CustomWBArea* CustomWBModeValue();
  virtual void SetFocusLimiter(_FOCUS_LIMITER* value);
  virtual _FOCUS_LIMITER* FocusLimiterValue();
  virtual void SetFocusLimiterPos(_FOCUS_LIMITER_POS* value);
  virtual _FOCUS_LIMITER_POS* FocusLimiterPosValue();
  virtual void SetColorMonochrome(_COLOR_MONOCHROME* value);
  virtual _COLOR_MONOCHROME* ColorMonochromeValue();
  virtual void SetCommandDialStatus(_COMMAND_DIAL_STATUS* value);
  virtual _COMMAND_DIAL_STATUS* CommandDialStatusValue();
  virtual void SetFocusAreaCustom(_SDK_AFZoneCustom* value);
  virtual _SDK_AFZoneCustom* FocusAreaCustomValue();
  virtual void setVectorLongValue(std::vector<long>* value);
  virtual std::vector<long>* VectorLongValue();
  virtual void setMapLongValue(std::map<std::string, long>* value);
  virtual std::map<std::string, long>* MapLongValue();
  virtual void SetTransparentFrameInfo(SDK_TransparentFrameInfo* value);
  virtual SDK_TransparentFrameInfo* TransparentFrameInfoValue();

  virtual operator long() { return LongValue(); }
  virtual DevicePropValue& operator=(long value);
  virtual operator void*() { return PVoidValue(); }
  // Clears the value to a kind-2 placeholder; the pointer is not stored.
  virtual DevicePropValue& operator=(void* p);
  virtual operator const char*() { return StringValue(); }
  virtual DevicePropValue& operator=(const char* text);

#define CAPDECK_PROP_OPERATORS(Type, Setter, Accessor)                     \
  virtual operator Type*() { return Accessor(); }                          \
  virtual DevicePropValue& operator=(Type* value) {                        \
    Setter(value);                                                         \
    return *this;                                                          \
  }                                                                        \
  virtual DevicePropValue& operator=(Type& value) {                        \
    Setter(&value);                                                        \
    return *this;                                                          \
  }
  CAPDECK_PROP_OPERATORS(SDK_FocusArea, SetFocusArea, FocusAreaValue)
  CAPDECK_PROP_OPERATORS(_MEDIA_CAPACITY, SetMediaCapacity, MediaCapacityValue)
  CAPDECK_PROP_OPERATORS(_MEDIA_STATUS, SetMediaStatus, MediaStatusValue)
  CAPDECK_PROP_OPERATORS(_WB_TUNE, SetWhiteBalanceTune, WhiteBalanceTuneValue)
  CAPDECK_PROP_OPERATORS(_FRAME_GUIDE_GRID_INFO, SetFrameGuideGridInfo, FrameGuideGridInfoValue)
  CAPDECK_PROP_OPERATORS(_COPY_RIGHT, SetCopyright, CopyrightValue)
  CAPDECK_PROP_OPERATORS(_FOLDER_NAME, SetFolderName, FolderNameValue)
  CAPDECK_PROP_OPERATORS(SDK_CropAreaFrameInfo, SetCropAreaFrameInfo, CropAreaFrameInfoValue)
  CAPDECK_PROP_OPERATORS(SDK_CustomWBArea, SetCustomWBMode, CustomWBModeValue)
  CAPDECK_PROP_OPERATORS(_FOCUS_LIMITER, SetFocusLimiter, FocusLimiterValue)
  CAPDECK_PROP_OPERATORS(_FOCUS_LIMITER_POS, SetFocusLimiterPos, FocusLimiterPosValue)
  CAPDECK_PROP_OPERATORS(_COLOR_MONOCHROME, SetColorMonochrome, ColorMonochromeValue)
  CAPDECK_PROP_OPERATORS(_COMMAND_DIAL_STATUS, SetCommandDialStatus, CommandDialStatusValue)
  CAPDECK_PROP_OPERATORS(_SDK_AFZoneCustom, SetFocusAreaCustom, FocusAreaCustomValue)
  CAPDECK_PROP_OPERATORS(std::vector<long>, setVectorLongValue, VectorLongValue)
  CAPDECK_PROP_OPERATORS(LongMap, setMapLongValue, MapLongValue)
  CAPDECK_PROP_OPERATORS(SDK_TransparentFrameInfo, SetTransparentFrameInfo, TransparentFrameInfoValue)
#undef CAPDECK_PROP_OPERATORS

  void* m_pData = nullptr;
  std::uint8_t m_bAlloc = 0;
  std::uint32_t m_nType = kPropNone;
  std::int64_t m_lStatus = -1;
  std::string m_strValueName;
  std::vector<long> m_vecParam;

 private:
  void SetRecord(std::uint32_t kind, const void* record, std::size_t size);
  void* Record(std::uint32_t kind, const char* failure);
};

// Key text to value, in byte order. A key is a property name ("FocusMode") or a sequence key
// ("0001:FocusMode") that fixes the order of several writes.
class DevicePropMap : public std::map<std::string, DevicePropValue> {
 public:
  // The first entry in key order whose key names the property.
  iterator find(const char* name);
  // The property name of a key: the text after the first ':', else the whole key.
  static std::string GetOrgKeyName(const char* key);
  // "%04d:%s"; the key is cut to 263 characters.
  static std::string MakeSeqKeyName(int sequence, const char* name);
  // True when every entry's status is 0 (also for an empty map).
  bool CheckAllStatusOK() const;
};

struct DeviceCapValueList2 {
  std::vector<long> m_vecValue1;
  std::vector<long> m_vecValue2;
};

struct DeviceCapValueList3 {
  std::vector<long> m_vecValue1;
  std::vector<long> m_vecValue2;
  std::vector<long> m_vecValue3;
};

// The capabilities of one property: a list of values with names, or a range.
class DeviceCapInfo {
 public:
  DeviceCapInfo();
  explicit DeviceCapInfo(DeviceCapInfo* source);
  ~DeviceCapInfo();
  DeviceCapInfo(const DeviceCapInfo&) = delete;
  DeviceCapInfo& operator=(const DeviceCapInfo&) = delete;

  void Clear();
  void Copy(DeviceCapInfo* source);

  std::uint32_t m_nForm = 0;  // 0 none, 1 list, 2 range
  std::vector<std::string> m_vecValueName;
  std::vector<long> m_vecValue;
  // Always present (an empty record has empty lists): fill them, never replace them.
  std::unique_ptr<DeviceCapValueList2> m_pValueList2;
  std::unique_ptr<DeviceCapValueList3> m_pValueList3;
  long m_lRange[8] = {};
};

// Key text to an owned capability record (an entry may hold null).
template <typename T>
class DeviceMap;

template <>
class DeviceMap<DeviceCapInfo*> : public std::map<std::string, DeviceCapInfo*> {
 public:
  DeviceMap() = default;
  DeviceMap(DeviceMap& source) : std::map<std::string, DeviceCapInfo*>() { Copy(source); }
  DeviceMap& operator=(const DeviceMap&) = delete;
  ~DeviceMap() { clear(); }

  void clear();
  void Copy(DeviceMap& source);
};

using DeviceCapMap = DeviceMap<DeviceCapInfo*>;
