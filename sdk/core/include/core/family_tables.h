#pragma once
// The tables that set one model family apart, read by the shared core, parameter and command code
// and nowhere written into it. A model-family module installs its own (its descriptor under
// sdk/variants/) when it is loaded; a binary that installs none (the front) sees empty tables: no
// model string, no reset rows, no conversions.
#include <cstdint>
#include <span>

#include "core/camera_property_list.h"
#include "core/convert_model_dependence.h"
#include "core/error_tables.h"
#include "core/older_family_rules.h"

namespace core {

using ImageSizeRow = CConvertModelDependenceSetting::ImageSizeRow;

// {API value, device value} of a converting parameter class's fixed table.
struct ValueRow {
  int32_t api;
  int32_t dev;
};

struct FamilyTables {
  const char* modelString = "";  // the DeviceInfo model of this family's cameras
  uint32_t usbProductId = 0;     // the product id its own detection asks the USB library for
  // Properties read again after the camera reports a setup (5) or menu (4) reset of 0xD17F.
  std::span<const CCameraPropertyList::PropList> setupReset;
  std::span<const CCameraPropertyList::PropList> menuReset;
  // CConvertModelDependenceSetting's rows, first match wins, and the image-size list they name.
  std::span<const CConvertModelDependenceSetting::ApiCodeConvert> convertRows;
  std::span<const ImageSizeRow> convertImageSizes;
  // The image-size classes: code <-> size text, first row wins both ways; the sizes offered while
  // crop mode 2 is on; the texts the bulk property list reader turns into codes.
  std::span<const ImageSizeRow> imageSizes;
  std::span<const ImageSizeRow> cropImageSizes;
  // In crop mode 2 only the crop sizes may be set (true), or a code the crop table lacks is sent
  // with its size from the full table (false: the reference's rule, whose crop table holds code 7).
  bool cropSizesOnly = false;
  std::span<const ImageSizeRow> imageSizeList;
  // CCameraParamFlashMode's value table.
  std::span<const ValueRow> flashModeValues;
  // Image size as the numeric property 0xD3AB: {SDK code, camera code} rows. Empty: the size texts
  // of 0x5003 above.
  std::span<const ValueRow> numericImageSizes = {};
  // A storage without objects counts 0 (true) or fails with SDK error 2 (false).
  bool emptyStorageCountsZero = false;
  // Fields of the focus-limiter indicator text 0xD226.
  uint8_t focusLimiterIndicatorFields = 6;
  // The playback object information dataset carries a 64-bit object size (1080 bytes) and fills
  // the longer record with duration, orientation and keywords.
  bool wideObjectInfo = false;
  // The focus map's bytes after each record's first are unsigned (0..255) instead of signed.
  bool unsignedFocusMapValues = false;
  // The error object and pre-process of an instance the module set up itself (SDK_Init without the
  // front; under the front its own objects decide): the transport-to-SDK and SDK-to-public rows,
  // empty for the core's own tables; and when the camera's error status 0xD21C is cleared: before
  // every call (true) or after each recorded error (false).
  std::span<const QLNPTPErrAndSDKErr> transportErrors = {};
  std::span<const SDKErrAndCameraErr> publicErrors = {};
  // The SDK errors after 34 whose public number the map gives without asking the camera (empty:
  // the core's).
  std::span<const int32_t> errorsByTable = {};
  bool clearsErrorStatusBeforeCalls = false;
  // Where an older family's frame and commands differ from the reference's.
  OlderFamilyRules older = {};
};

// Installs the tables every later lookup of this binary reads; null goes back to the empty tables.
// The tables must outlive their installation (a module's are constant data).
void InstallFamily(const FamilyTables* tables);
const FamilyTables& Family();

// Installs tables for one scope and puts the earlier ones back at its end (tests, tools).
class ScopedFamily {
 public:
  explicit ScopedFamily(const FamilyTables& tables) : m_previous(&Family()) { InstallFamily(&tables); }
  ~ScopedFamily() { InstallFamily(m_previous); }
  ScopedFamily(const ScopedFamily&) = delete;
  ScopedFamily& operator=(const ScopedFamily&) = delete;

 private:
  const FamilyTables* m_previous;
};

}  // namespace core
