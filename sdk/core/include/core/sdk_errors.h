#pragma once
// The SDK's error numbers by name, for the core, the commands, the modules and the front:
// sdkerr:: the internal results (NsSDK::SDKErr) that operations return or raise, camerr:: the
// public error numbers the exported functions store for ZSDK_GetErrorNumber. The mapping tables
// (core/error_tables.h, the front's errors/front_error_tables.h) keep their rows as numbers, one row
// a line, so they read against each other; these names are the numbers the code returns.
#include <cstdint>

#include "core/sdk_types.h"

namespace sdkerr {
using NsSDK::SDKErr;

inline constexpr SDKErr kOk = 0;
inline constexpr SDKErr kNoInstance = 1;           // no SDK instance, error object or platform tools
inline constexpr SDKErr kBadState = 2;             // the state does not allow the call
inline constexpr SDKErr kNullArgument = 3;         // a required pointer argument is missing
inline constexpr SDKErr kOutOfRange = 4;           // an argument, size or received count out of range
inline constexpr SDKErr kUnsupportedValue = 5;     // a data type or value the SDK cannot represent
inline constexpr SDKErr kNoHandle = 6;             // no camera handle data, or no PTP session
inline constexpr SDKErr kOpenedElsewhere = 9;      // another process has the camera open
inline constexpr SDKErr kReleaseFailed = 10;       // the camera reports the shot failed
inline constexpr SDKErr kFocusFailed = 11;         // the AF wait ended without focus
inline constexpr SDKErr kRecordingToMedia = 12;    // the camera records to its media
inline constexpr SDKErr kWrongWhiteBalance = 14;   // the white-balance mode does not allow the call
inline constexpr SDKErr kTransportNotLoaded = 15;  // transport error -2: the library did not load
inline constexpr SDKErr kToolCreation = 16;        // a platform tool could not be created
inline constexpr SDKErr kNothingDetected = 17;     // no camera detected (public number 0)
inline constexpr SDKErr kTooManySessions = 18;     // the session limit is reached
inline constexpr SDKErr kUnavailable = 19;         // transport error -1 (entry missing), release reason 3
inline constexpr SDKErr kCameraBusy = 20;          // release reason 4
inline constexpr SDKErr kInternal = 21;            // an internal step failed
inline constexpr SDKErr kInvalidOperation = 22;    // an operation refused in this form or state
inline constexpr SDKErr kTransport1 = 23;          // transport error 1
inline constexpr SDKErr kWrongDataKind = 24;       // a description of the other kind; transport error 2
inline constexpr SDKErr kTransportUnknown = 25;    // an unknown transport error, or a failed session
inline constexpr SDKErr kTimeout = 26;             // a PTP event wait or transport time-out
inline constexpr SDKErr kCameraClosing = 31;       // transport error 18: the camera closes the link
inline constexpr SDKErr kTransportFatal = 32;      // transport error 255
inline constexpr SDKErr kValueCount = 34;          // the camera sent an unexpected number of values

// PTP responses 0x2000 and 0x2002 to 0x2020 are SDK errors 35 and 36 to 66, in step.
inline constexpr SDKErr kPtpUndefined = 35;
inline constexpr SDKErr kPtpGeneralError = 36;      // response 0x2002
inline constexpr SDKErr kPtpPropNotSupported = 44;  // response 0x200A
inline constexpr SDKErr kPtpDeviceBusy = 59;        // response 0x2019
inline constexpr SDKErr kPtpInvalidPropValue = 62;  // response 0x201C
constexpr SDKErr FromPtpResponse(uint16_t code) { return kPtpGeneralError + (code - 0x2002u); }
static_assert(FromPtpResponse(0x200A) == kPtpPropNotSupported && FromPtpResponse(0x2019) == kPtpDeviceBusy &&
              FromPtpResponse(0x201C) == kPtpInvalidPropValue);

inline constexpr SDKErr kVendorResponse1 = 67;    // vendor response 0xA001
inline constexpr SDKErr kVendorResponse2 = 68;    // vendor response 0xA002
inline constexpr SDKErr kVendorResponse3 = 69;    // vendor response 0xA00A
inline constexpr SDKErr kReleaseProhibited = 70;  // release reason 5
inline constexpr SDKErr kCameraFault = 71;        // release reasons 7 to 10

// The front's own.
inline constexpr SDKErr kNoModule = 72;           // the camera has no module binding
inline constexpr SDKErr kNoModuleFunction = 73;   // the module has no function for the API code
inline constexpr SDKErr kWrongEntryPoint = 74;    // a routed call through the wrong entry point
inline constexpr SDKErr kNoInitiateCapture = 75;  // the camera lacks InitiateCapture
}  // namespace sdkerr

// Transport errors (NsQLNPTPLib::QLNPTPErr) the binding produces itself, before the library's own.
namespace qlnerr {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kUnexplained = 1;      // the library failed without leaving a reason
inline constexpr int32_t kRefusedArgument = 2;  // an argument the binding refuses before the call
inline constexpr int32_t kMissingEntry = -1;    // the library lacks the entry point
inline constexpr int32_t kNotLoaded = -2;       // the library did not load
}  // namespace qlnerr

// Public error numbers, as ZSDK_GetErrorNumber reports them.
namespace camerr {
inline constexpr int32_t kNone = 0x0000;
inline constexpr int32_t kNotReady = 0x1001;      // no instance, wrong state, opened elsewhere
inline constexpr int32_t kBadParameter = 0x1002;  // a missing, out-of-range or unusable argument
inline constexpr int32_t kNoHandle = 0x1003;
inline constexpr int32_t kNoTransport = 0x1004;
inline constexpr int32_t kUnavailable = 0x1005;
inline constexpr int32_t kCameraBusy = 0x1006;
inline constexpr int32_t kFocusFailed = 0x1007;
inline constexpr int32_t kReleaseFailed = 0x1008;
inline constexpr int32_t kStoreFull = 0x1009;
inline constexpr int32_t kReleaseProhibited = 0x1010;
inline constexpr int32_t kTransport8 = 0x1011;
inline constexpr int32_t kNoModule = 0x1012;
inline constexpr int32_t kNoModuleFunction = 0x1013;
inline constexpr int32_t kWrongEntryPoint = 0x1014;
inline constexpr int32_t kNoInitiateCapture = 0x1015;
inline constexpr int32_t kVendor1 = 0x1016;
inline constexpr int32_t kVendor2 = 0x1017;
inline constexpr int32_t kCommunication = 0x2001;
inline constexpr int32_t kTimeout = 0x2002;
inline constexpr int32_t kInvalidValue = 0x2003;
inline constexpr int32_t kRecordingToMedia = 0x2004;
inline constexpr int32_t kCamera2005 = 0x2005;
inline constexpr int32_t kCameraFault = 0x3001;
inline constexpr int32_t kInternal = 0x9001;
inline constexpr int32_t kNoResource = 0x9002;  // an instance or tool could not be made
inline constexpr int32_t kUnknown = 0x9100;
}  // namespace camerr
