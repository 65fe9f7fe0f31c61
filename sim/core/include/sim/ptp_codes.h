#pragma once
// PTP codes the simulated camera speaks: operations, responses, events, formats and data types.
#include <cstdint>

namespace sim::ptp {

namespace op {
inline constexpr uint16_t GetDeviceInfo = 0x1001;
inline constexpr uint16_t OpenSession = 0x1002;
inline constexpr uint16_t CloseSession = 0x1003;
inline constexpr uint16_t GetStorageIDs = 0x1004;
inline constexpr uint16_t GetStorageInfo = 0x1005;
inline constexpr uint16_t GetNumObjects = 0x1006;
inline constexpr uint16_t GetObjectHandles = 0x1007;
inline constexpr uint16_t GetObjectInfo = 0x1008;
inline constexpr uint16_t GetObject = 0x1009;
inline constexpr uint16_t GetThumb = 0x100A;
inline constexpr uint16_t DeleteObject = 0x100B;
inline constexpr uint16_t SendObjectInfo = 0x100C;
inline constexpr uint16_t SendObject = 0x100D;
inline constexpr uint16_t InitiateCapture = 0x100E;
inline constexpr uint16_t GetDevicePropDesc = 0x1014;
inline constexpr uint16_t GetDevicePropValue = 0x1015;
inline constexpr uint16_t SetDevicePropValue = 0x1016;
inline constexpr uint16_t ResetDevicePropValue = 0x1017;
inline constexpr uint16_t TerminateOpenCapture = 0x1018;
inline constexpr uint16_t InitiateOpenCapture = 0x101C;
inline constexpr uint16_t VendorGetObjectInfo = 0x9008;
inline constexpr uint16_t VendorGetPartialObject = 0x901B;
}  // namespace op

namespace rc {
inline constexpr uint16_t OK = 0x2001;
inline constexpr uint16_t GeneralError = 0x2002;
inline constexpr uint16_t SessionNotOpen = 0x2003;
inline constexpr uint16_t OperationNotSupported = 0x2005;
inline constexpr uint16_t ParameterNotSupported = 0x2006;
inline constexpr uint16_t InvalidStorageID = 0x2008;
inline constexpr uint16_t InvalidObjectHandle = 0x2009;
inline constexpr uint16_t DevicePropNotSupported = 0x200A;
inline constexpr uint16_t InvalidObjectFormatCode = 0x200B;
inline constexpr uint16_t StoreFull = 0x200C;
inline constexpr uint16_t ObjectWriteProtected = 0x200D;
inline constexpr uint16_t AccessDenied = 0x200F;
inline constexpr uint16_t NoThumbnailPresent = 0x2010;
inline constexpr uint16_t NoValidObjectInfo = 0x2015;
inline constexpr uint16_t CaptureAlreadyTerminated = 0x2018;
inline constexpr uint16_t DeviceBusy = 0x2019;
inline constexpr uint16_t InvalidParentObject = 0x201A;
inline constexpr uint16_t InvalidDevicePropFormat = 0x201B;
inline constexpr uint16_t InvalidDevicePropValue = 0x201C;
inline constexpr uint16_t InvalidParameter = 0x201D;
inline constexpr uint16_t SessionAlreadyOpen = 0x201E;
}  // namespace rc

namespace ev {
inline constexpr uint16_t ObjectAdded = 0x4002;
inline constexpr uint16_t ObjectRemoved = 0x4003;
inline constexpr uint16_t DevicePropChanged = 0x4006;
inline constexpr uint16_t CaptureComplete = 0x400D;
}  // namespace ev

namespace fmt {
inline constexpr uint16_t Undefined = 0x3000;
inline constexpr uint16_t Association = 0x3001;
inline constexpr uint16_t ExifJpeg = 0x3801;
}  // namespace fmt

// Data type codes of device properties.
enum class DataType : uint16_t {
  Int8 = 1, UInt8 = 2, Int16 = 3, UInt16 = 4, Int32 = 5, UInt32 = 6,
  UInt8Array = 0x4002,  // raw blocks of bytes
  String = 0xFFFF,
};

enum class Form : uint8_t { None = 0, Range = 1, Enumeration = 2 };

inline constexpr uint32_t kAllStorages = 0xFFFFFFFF;
inline constexpr uint32_t kRootParent = 0xFFFFFFFF;
inline constexpr uint32_t kAllObjects = 0xFFFFFFFF;

}  // namespace sim::ptp
