#pragma once
// The C interface both transport libraries (USB "QLNPTP.dylib", network "QLNPTPIP.dylib") export.
// Records cross between separately built deliverables: packed, little-endian, fixed offsets.
#include <cstddef>
#include <cstdint>

extern "C" {

#pragma pack(push, 1)

// Enumeration request; the USB library reads only the leading part.
struct _QLN_WIFI_ENUM {
  uint32_t usbFilterFlags;  // QLN_USB_FILTER_*
  uint32_t usbVendorId;
  uint32_t usbProductId1;
  uint32_t usbProductId2;
  uint8_t reserved[256];
  char cameraName[256];     // network: camera to look for, empty for any
  char* addressList;        // network list mode: "a.b.c.d, a.b.c.d-e.f.g.h, a.b.c, host"
  uint32_t enumModeFlags;   // QLN_ENUM_MODE_*
};
using _QLN_USB_ENUM = _QLN_WIFI_ENUM;

// Transport information about one device handle; each library writes only its own fields.
struct _QLN_DEVICEINFO {
  uint32_t interfaceKind;   // network: 1 wireless, 2 wired
  uint32_t ipAddress;       // network: IPv4, network byte order
  char cameraName[256];     // network: name from the notify
  uint16_t usbName[256];    // USB: UTF-16, zero-terminated
  uint16_t usbSerial[256];  // USB: UTF-16, zero-terminated
  uint8_t reserved[4096 - 1288];
};

struct _QLN_PTP_DEVICE_INFO {
  uint16_t StandardVersion;
  uint32_t VendorExtensionID;
  uint16_t VendorExtensionVersion;
  char VendorExtensionDesc[256];
  uint16_t FunctionalMode;
  uint32_t NumOperationsSupported;
  uint16_t OperationsSupported[256];
  uint32_t NumEventsSupported;
  uint16_t EventsSupported[256];
  uint32_t NumDevicePropertiesSupported;
  uint16_t DevicePropertiesSupported[512];
  uint32_t NumCaptureFormats;
  uint16_t CaptureFormats[256];
  uint32_t NumImageFormats;
  uint16_t ImageFormats[256];
  char Manufacturer[256];
  char Model[256];
  char DeviceVersion[256];
  char SerialNumber[256];
};

struct _QLN_PTP_STORAGE_INFO {
  uint16_t StorageType;
  uint16_t FilesystemType;
  uint16_t AccessCapability;
  uint64_t MaxCapacity;
  uint64_t FreeSpaceInBytes;
  uint32_t FreeSpaceInImages;
  char StorageDescription[256];
  char VolumeLabel[256];
};

struct _QLN_PTP_OBJECT_INFO {
  uint32_t StorageID;
  uint16_t ObjectFormat;
  uint16_t ProtectionStatus;
  uint32_t ObjectCompressedSize;
  uint16_t ThumbFormat;
  uint32_t ThumbCompressedSize;
  uint32_t ThumbPixWidth;
  uint32_t ThumbPixHeight;
  uint32_t ImagePixWidth;
  uint32_t ImagePixHeight;
  uint32_t ImageBitDepth;
  uint32_t ParentObject;
  uint16_t AssociationType;
  uint32_t AssociationDesc;
  uint32_t SequenceNumber;
  char Filename[256];
  char CaptureDate[256];
  char ModificationDate[256];
  char Keywords[256];
};

struct _QLN_PTP_DEVICE_PROP_DESC_INT {
  uint16_t DevicePropertyCode;
  uint32_t DataType;
  uint32_t GetSet;
  uint32_t FactoryDefaultValue;
  uint32_t CurrentValue;
  uint32_t FormFlag;
  uint32_t MinimumValue;
  uint32_t MaximumValue;
  uint32_t StepSize;
  uint32_t NumberOfValues;  // in: capacity of pValues (low 16 bits); out: values written
  uint32_t* pValues;
};

struct _QLN_PTP_DEVICE_PROP_DESC_STR {
  uint16_t DevicePropertyCode;
  uint32_t DataType;        // always 0xFFFF
  uint32_t GetSet;
  char FactoryDefaultValue[256];
  char CurrentValue[256];
  uint32_t FormFlag;
  char MinimumValue[256];
  char MaximumValue[256];
  char StepSize[256];
  uint32_t NumberOfValues;  // in: capacity of pValues (low 16 bits); out: texts written
  char (*pValues)[256];
};

#pragma pack(pop)

static_assert(sizeof(_QLN_WIFI_ENUM) == 540);
static_assert(offsetof(_QLN_WIFI_ENUM, cameraName) == 272);
static_assert(offsetof(_QLN_WIFI_ENUM, addressList) == 528);
static_assert(offsetof(_QLN_WIFI_ENUM, enumModeFlags) == 536);
static_assert(sizeof(_QLN_DEVICEINFO) == 4096);
static_assert(offsetof(_QLN_DEVICEINFO, cameraName) == 8);
static_assert(offsetof(_QLN_DEVICEINFO, usbName) == 264);
static_assert(offsetof(_QLN_DEVICEINFO, usbSerial) == 776);
static_assert(sizeof(_QLN_PTP_DEVICE_INFO) == 4382);
static_assert(offsetof(_QLN_PTP_DEVICE_INFO, FunctionalMode) == 264);
static_assert(offsetof(_QLN_PTP_DEVICE_INFO, OperationsSupported) == 270);
static_assert(offsetof(_QLN_PTP_DEVICE_INFO, NumEventsSupported) == 782);
static_assert(offsetof(_QLN_PTP_DEVICE_INFO, DevicePropertiesSupported) == 1302);
static_assert(offsetof(_QLN_PTP_DEVICE_INFO, NumCaptureFormats) == 2326);
static_assert(offsetof(_QLN_PTP_DEVICE_INFO, NumImageFormats) == 2842);
static_assert(offsetof(_QLN_PTP_DEVICE_INFO, Manufacturer) == 3358);
static_assert(offsetof(_QLN_PTP_DEVICE_INFO, Model) == 3614);
static_assert(offsetof(_QLN_PTP_DEVICE_INFO, DeviceVersion) == 3870);
static_assert(offsetof(_QLN_PTP_DEVICE_INFO, SerialNumber) == 4126);
static_assert(sizeof(_QLN_PTP_STORAGE_INFO) == 538);
static_assert(offsetof(_QLN_PTP_STORAGE_INFO, FreeSpaceInImages) == 22);
static_assert(offsetof(_QLN_PTP_STORAGE_INFO, VolumeLabel) == 282);
static_assert(sizeof(_QLN_PTP_OBJECT_INFO) == 1076);
static_assert(offsetof(_QLN_PTP_OBJECT_INFO, ThumbCompressedSize) == 14);
static_assert(offsetof(_QLN_PTP_OBJECT_INFO, AssociationType) == 42);
static_assert(offsetof(_QLN_PTP_OBJECT_INFO, Filename) == 52);
static_assert(offsetof(_QLN_PTP_OBJECT_INFO, Keywords) == 820);
static_assert(sizeof(_QLN_PTP_DEVICE_PROP_DESC_INT) == 46);
static_assert(offsetof(_QLN_PTP_DEVICE_PROP_DESC_INT, NumberOfValues) == 34);
static_assert(offsetof(_QLN_PTP_DEVICE_PROP_DESC_INT, pValues) == 38);
static_assert(sizeof(_QLN_PTP_DEVICE_PROP_DESC_STR) == 1306);
static_assert(offsetof(_QLN_PTP_DEVICE_PROP_DESC_STR, FormFlag) == 522);
static_assert(offsetof(_QLN_PTP_DEVICE_PROP_DESC_STR, NumberOfValues) == 1294);
static_assert(offsetof(_QLN_PTP_DEVICE_PROP_DESC_STR, pValues) == 1298);

enum QLN_PTP_DATA_TYPE : uint32_t {
  QLN_PTP_DATA_TYPE_INVALID = 0,
  QLN_PTP_DATA_TYPE_INT8 = 1,
  QLN_PTP_DATA_TYPE_UINT8 = 2,
  QLN_PTP_DATA_TYPE_INT16 = 3,
  QLN_PTP_DATA_TYPE_UINT16 = 4,
  QLN_PTP_DATA_TYPE_INT32 = 5,
  QLN_PTP_DATA_TYPE_UINT32 = 6,
  QLN_PTP_DATA_TYPE_STRING = 0xFFFF,
};

enum QLN_PTP_PROP_GET_SET : uint32_t { QLN_PTP_PROP_GET = 0, QLN_PTP_PROP_GET_SET_RW = 1 };
enum QLN_PTP_PROP_FORM_FLAG : uint32_t { QLN_PTP_FORM_NONE = 0, QLN_PTP_FORM_RANGE = 1, QLN_PTP_FORM_ENUM = 2 };
enum QLN_PTP_DATA_DIR : uint32_t { QLN_PTP_DATA_DIR_FROM_CAMERA = 1, QLN_PTP_DATA_DIR_TO_CAMERA = 2 };

constexpr uint32_t QLN_USB_FILTER_VENDOR = 0x80000000u;       // vendor id must match
constexpr uint32_t QLN_USB_FILTER_PRODUCT1 = 0x40000000u;     // product id must equal the first
constexpr uint32_t QLN_USB_FILTER_PRODUCT_ANY2 = 0x20000000u; // product id equals either
constexpr uint32_t QLN_ENUM_MODE_ADDRESS_LIST = 0x20;
constexpr uint32_t QLN_ENUM_MODE_BROADCAST = 0x10;

// Address of the receive location (GET) or the value / string address (SET), passed by value.
using GET_DEVICE_PROP_DATA = uintptr_t;
using SET_DEVICE_PROP_DATA = uintptr_t;

typedef int (*QLN_PTP_EVENT_CALLBACK)(const void* session, uint16_t eventCode, uint32_t* params,
                                      uint32_t paramCount, uint64_t userParam);

// Prototypes; clients bind them by name at run time (the typedefs below).
int32_t QLN_Init(const char* profile);
void QLN_Exit(void);
uint32_t QLN_GetLastError(const void* session);
int32_t QLN_EnumDevice(_QLN_WIFI_ENUM* request, uint32_t requestSize, const void** devices, uint32_t capacity);
int32_t QLN_AppendDevice(_QLN_WIFI_ENUM* request, uint32_t requestSize, const void** devices, bool* newFlags,
                         uint32_t capacity);
int32_t QLN_GetDeviceInfo(const void* device, _QLN_DEVICEINFO* info);
const void* QLN_Open(const void* device);
int32_t QLN_Close(const void* session);
int32_t QLN_PTP_GetDeviceInfo(const void* session, _QLN_PTP_DEVICE_INFO* info, uint32_t timeout);
int32_t QLN_PTP_OpenSession(const void* session, uint32_t timeout);
int32_t QLN_PTP_CloseSession(const void* session, uint32_t timeout);
int32_t QLN_PTP_SetPtpEventCallback(const void* session, QLN_PTP_EVENT_CALLBACK callback, uint64_t userParam);
int32_t QLN_PTP_ResetPtpEventCallback(const void* session, uint32_t timeout);
int32_t QLN_PTP_GetStorageIDs(const void* session, uint32_t* ids, uint32_t* count, uint32_t timeout);
int32_t QLN_PTP_GetStorageInfo(const void* session, uint32_t storageId, _QLN_PTP_STORAGE_INFO* info, uint32_t timeout);
int32_t QLN_PTP_GetNumObjects(const void* session, uint32_t storageId, uint32_t format, uint32_t* count,
                              uint32_t timeout);
int32_t QLN_PTP_GetObjectHandles(const void* session, uint32_t storageId, uint32_t format, uint32_t* handles,
                                 uint32_t* count, uint32_t timeout);
int32_t QLN_PTP_GetObjectInfo(const void* session, uint32_t object, _QLN_PTP_OBJECT_INFO* info, uint32_t timeout);
int32_t QLN_PTP_GetObject(const void* session, uint32_t object, uint8_t* buffer, uint32_t* size, uint32_t timeout);
int32_t QLN_PTP_GetThumb(const void* session, uint32_t object, uint8_t* buffer, uint32_t* size, uint32_t timeout);
int32_t QLN_PTP_DeleteObject(const void* session, uint32_t object, uint32_t timeout);
int32_t QLN_PTP_InitiateCapture(const void* session, uint32_t storageId, uint32_t format, uint32_t timeout);
int32_t QLN_PTP_GetDevicePropDesc_Int(const void* session, uint16_t code, _QLN_PTP_DEVICE_PROP_DESC_INT* desc,
                                      uint32_t timeout);
int32_t QLN_PTP_GetDevicePropDesc_Str(const void* session, uint16_t code, _QLN_PTP_DEVICE_PROP_DESC_STR* desc,
                                      uint32_t timeout);
int32_t QLN_PTP_GetDevicePropValue(const void* session, uint16_t code, QLN_PTP_DATA_TYPE type,
                                   GET_DEVICE_PROP_DATA location, uint32_t size, uint32_t timeout);
int32_t QLN_PTP_SetDevicePropValue(const void* session, uint16_t code, QLN_PTP_DATA_TYPE type,
                                   SET_DEVICE_PROP_DATA value, uint32_t timeout);
int32_t QLN_PTP_ResetDevicePropValue(const void* session, uint32_t timeout);
int32_t QLN_PTP_InitiateOpenCapture(const void* session, uint32_t storageId, uint32_t format, uint32_t timeout);
int32_t QLN_PTP_TerminateOpenCapture(const void* session, uint32_t timeout);
int32_t QLN_PTP_VendorExtensionOperation(const void* session, uint16_t code, QLN_PTP_DATA_DIR direction,
                                         uint32_t* params, int paramCount, uint8_t* data, int* dataSize,
                                         uint16_t* responseCode, uint32_t* responseParams, int* responseCount,
                                         uint32_t timeout);
int32_t QLN_SetDeviceBusyRetryInfo(const void* session, uint32_t interval, uint32_t timeout);
int32_t QLN_PTP_GetObject_Command(...);
int32_t QLN_PTP_GetObject_Data(...);
int32_t QLN_PTP_GetObject_Response(...);
int32_t QLN_PTP_CancelBulkIn(...);

}  // extern "C"

// Function-pointer types of the bound entry points.
using PFN_QLN_Init = decltype(&QLN_Init);
using PFN_QLN_Exit = decltype(&QLN_Exit);
using PFN_QLN_GetLastError = decltype(&QLN_GetLastError);
using PFN_QLN_EnumDevice = decltype(&QLN_EnumDevice);
using PFN_QLN_AppendDevice = decltype(&QLN_AppendDevice);
using PFN_QLN_GetDeviceInfo = decltype(&QLN_GetDeviceInfo);
using PFN_QLN_Open = decltype(&QLN_Open);
using PFN_QLN_Close = decltype(&QLN_Close);
using PFN_QLN_PTP_GetDeviceInfo = decltype(&QLN_PTP_GetDeviceInfo);
using PFN_QLN_PTP_OpenSession = decltype(&QLN_PTP_OpenSession);
using PFN_QLN_PTP_CloseSession = decltype(&QLN_PTP_CloseSession);
using PFN_QLN_PTP_SetPtpEventCallback = decltype(&QLN_PTP_SetPtpEventCallback);
using PFN_QLN_PTP_ResetPtpEventCallback = decltype(&QLN_PTP_ResetPtpEventCallback);
using PFN_QLN_PTP_GetStorageIDs = decltype(&QLN_PTP_GetStorageIDs);
using PFN_QLN_PTP_GetStorageInfo = decltype(&QLN_PTP_GetStorageInfo);
using PFN_QLN_PTP_GetNumObjects = decltype(&QLN_PTP_GetNumObjects);
using PFN_QLN_PTP_GetObjectHandles = decltype(&QLN_PTP_GetObjectHandles);
using PFN_QLN_PTP_GetObjectInfo = decltype(&QLN_PTP_GetObjectInfo);
using PFN_QLN_PTP_GetObject = decltype(&QLN_PTP_GetObject);
using PFN_QLN_PTP_GetThumb = decltype(&QLN_PTP_GetThumb);
using PFN_QLN_PTP_DeleteObject = decltype(&QLN_PTP_DeleteObject);
using PFN_QLN_PTP_InitiateCapture = decltype(&QLN_PTP_InitiateCapture);
using PFN_QLN_PTP_GetDevicePropDesc_Int = decltype(&QLN_PTP_GetDevicePropDesc_Int);
using PFN_QLN_PTP_GetDevicePropDesc_Str = decltype(&QLN_PTP_GetDevicePropDesc_Str);
using PFN_QLN_PTP_GetDevicePropValue = decltype(&QLN_PTP_GetDevicePropValue);
using PFN_QLN_PTP_SetDevicePropValue = decltype(&QLN_PTP_SetDevicePropValue);
using PFN_QLN_PTP_ResetDevicePropValue = decltype(&QLN_PTP_ResetDevicePropValue);
using PFN_QLN_PTP_InitiateOpenCapture = decltype(&QLN_PTP_InitiateOpenCapture);
using PFN_QLN_PTP_TerminateOpenCapture = decltype(&QLN_PTP_TerminateOpenCapture);
using PFN_QLN_PTP_VendorExtensionOperation = decltype(&QLN_PTP_VendorExtensionOperation);
using PFN_QLN_SetDeviceBusyRetryInfo = decltype(&QLN_SetDeviceBusyRetryInfo);
