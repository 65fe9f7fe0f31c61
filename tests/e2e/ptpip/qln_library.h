/*
 * Lets a test call a transport library as if its functions were members, lib.QLN_Init(...), while
 * each call goes through a pointer found at run time. The constructor opens the library and passes
 * each name to Bind, which fills the pointer or notes the name as missing. Check loaded() before
 * the first call, since an unresolved pointer stays null. The pointers are valid only while the
 * object lives, because its destructor closes the library.
 */
#pragma once
// A transport library loaded by path the way its clients load it (dlopen, RTLD_LOCAL) with every
// QLN_ entry point resolved by name. Usable for either transport library.
#include <dlfcn.h>

#include <string>
#include <vector>

#include "qln/qln.h"

namespace qln_test {

class QlnLibrary {
 public:
  explicit QlnLibrary(const std::string& path) {
    // RTLD_NOW makes a function the library itself cannot resolve fail here and not in the middle
    // of a test. RTLD_LOCAL keeps its names out of the lookups of libraries loaded later, so two
    // libraries exporting the same QLN_ names do not mix.
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      // Copied at once, as a later dl call may overwrite the text. Returning here leaves missing()
      // empty, so an empty list alone does not prove that the library loaded.
      error_ = ::dlerror();
      return;
    }
// QLN_BIND(QLN_Init) becomes Bind(QLN_Init, "QLN_Init"), so member and symbol name cannot differ.
// A new entry point needs a member and a line here; without the line its pointer stays null and
// missing() does not tell.
#define QLN_BIND(name) Bind(name, #name);
    QLN_BIND(QLN_Init)
    QLN_BIND(QLN_Exit)
    QLN_BIND(QLN_GetLastError)
    QLN_BIND(QLN_EnumDevice)
    QLN_BIND(QLN_AppendDevice)
    QLN_BIND(QLN_GetDeviceInfo)
    QLN_BIND(QLN_Open)
    QLN_BIND(QLN_Close)
    QLN_BIND(QLN_PTP_GetDeviceInfo)
    QLN_BIND(QLN_PTP_OpenSession)
    QLN_BIND(QLN_PTP_CloseSession)
    QLN_BIND(QLN_PTP_SetPtpEventCallback)
    QLN_BIND(QLN_PTP_ResetPtpEventCallback)
    QLN_BIND(QLN_PTP_GetStorageIDs)
    QLN_BIND(QLN_PTP_GetStorageInfo)
    QLN_BIND(QLN_PTP_GetNumObjects)
    QLN_BIND(QLN_PTP_GetObjectHandles)
    QLN_BIND(QLN_PTP_GetObjectInfo)
    QLN_BIND(QLN_PTP_GetObject)
    QLN_BIND(QLN_PTP_GetThumb)
    QLN_BIND(QLN_PTP_DeleteObject)
    QLN_BIND(QLN_PTP_InitiateCapture)
    QLN_BIND(QLN_PTP_GetDevicePropDesc_Int)
    QLN_BIND(QLN_PTP_GetDevicePropDesc_Str)
    QLN_BIND(QLN_PTP_GetDevicePropValue)
    QLN_BIND(QLN_PTP_SetDevicePropValue)
    QLN_BIND(QLN_PTP_ResetDevicePropValue)
    QLN_BIND(QLN_PTP_InitiateOpenCapture)
    QLN_BIND(QLN_PTP_TerminateOpenCapture)
    QLN_BIND(QLN_PTP_VendorExtensionOperation)
    QLN_BIND(QLN_SetDeviceBusyRetryInfo)
    QLN_BIND(QLN_PTP_GetObject_Command)
    QLN_BIND(QLN_PTP_GetObject_Data)
    QLN_BIND(QLN_PTP_GetObject_Response)
    QLN_BIND(QLN_PTP_CancelBulkIn)
#undef QLN_BIND
  }
  ~QlnLibrary() {
    if (handle_) ::dlclose(handle_);
  }
  // A copy would close the same handle twice. This rules out moving as well, so pass the object by
  // reference.
  QlnLibrary(const QlnLibrary&) = delete;
  QlnLibrary& operator=(const QlnLibrary&) = delete;

  // One absent name is enough for false; error() is then empty and missing() holds the reason.
  bool loaded() const { return handle_ != nullptr && missing_.empty(); }
  const std::string& error() const { return error_; }
  const std::vector<std::string>& missing() const { return missing_; }

  // decltype takes the signature from the header without using the function, so the test need not
  // link the library. The leading :: names the global function, not the member being declared.
  decltype(&::QLN_Init) QLN_Init = nullptr;
  decltype(&::QLN_Exit) QLN_Exit = nullptr;
  decltype(&::QLN_GetLastError) QLN_GetLastError = nullptr;
  decltype(&::QLN_EnumDevice) QLN_EnumDevice = nullptr;
  decltype(&::QLN_AppendDevice) QLN_AppendDevice = nullptr;
  decltype(&::QLN_GetDeviceInfo) QLN_GetDeviceInfo = nullptr;
  decltype(&::QLN_Open) QLN_Open = nullptr;
  decltype(&::QLN_Close) QLN_Close = nullptr;
  decltype(&::QLN_PTP_GetDeviceInfo) QLN_PTP_GetDeviceInfo = nullptr;
  decltype(&::QLN_PTP_OpenSession) QLN_PTP_OpenSession = nullptr;
  decltype(&::QLN_PTP_CloseSession) QLN_PTP_CloseSession = nullptr;
  decltype(&::QLN_PTP_SetPtpEventCallback) QLN_PTP_SetPtpEventCallback = nullptr;
  decltype(&::QLN_PTP_ResetPtpEventCallback) QLN_PTP_ResetPtpEventCallback = nullptr;
  decltype(&::QLN_PTP_GetStorageIDs) QLN_PTP_GetStorageIDs = nullptr;
  decltype(&::QLN_PTP_GetStorageInfo) QLN_PTP_GetStorageInfo = nullptr;
  decltype(&::QLN_PTP_GetNumObjects) QLN_PTP_GetNumObjects = nullptr;
  decltype(&::QLN_PTP_GetObjectHandles) QLN_PTP_GetObjectHandles = nullptr;
  decltype(&::QLN_PTP_GetObjectInfo) QLN_PTP_GetObjectInfo = nullptr;
  decltype(&::QLN_PTP_GetObject) QLN_PTP_GetObject = nullptr;
  decltype(&::QLN_PTP_GetThumb) QLN_PTP_GetThumb = nullptr;
  decltype(&::QLN_PTP_DeleteObject) QLN_PTP_DeleteObject = nullptr;
  decltype(&::QLN_PTP_InitiateCapture) QLN_PTP_InitiateCapture = nullptr;
  decltype(&::QLN_PTP_GetDevicePropDesc_Int) QLN_PTP_GetDevicePropDesc_Int = nullptr;
  decltype(&::QLN_PTP_GetDevicePropDesc_Str) QLN_PTP_GetDevicePropDesc_Str = nullptr;
  decltype(&::QLN_PTP_GetDevicePropValue) QLN_PTP_GetDevicePropValue = nullptr;
  decltype(&::QLN_PTP_SetDevicePropValue) QLN_PTP_SetDevicePropValue = nullptr;
  decltype(&::QLN_PTP_ResetDevicePropValue) QLN_PTP_ResetDevicePropValue = nullptr;
  decltype(&::QLN_PTP_InitiateOpenCapture) QLN_PTP_InitiateOpenCapture = nullptr;
  decltype(&::QLN_PTP_TerminateOpenCapture) QLN_PTP_TerminateOpenCapture = nullptr;
  decltype(&::QLN_PTP_VendorExtensionOperation) QLN_PTP_VendorExtensionOperation = nullptr;
  decltype(&::QLN_SetDeviceBusyRetryInfo) QLN_SetDeviceBusyRetryInfo = nullptr;
  decltype(&::QLN_PTP_GetObject_Command) QLN_PTP_GetObject_Command = nullptr;
  decltype(&::QLN_PTP_GetObject_Data) QLN_PTP_GetObject_Data = nullptr;
  decltype(&::QLN_PTP_GetObject_Response) QLN_PTP_GetObject_Response = nullptr;
  decltype(&::QLN_PTP_CancelBulkIn) QLN_PTP_CancelBulkIn = nullptr;

 private:
  // F is deduced from the member, so the cast follows the header's signature; dlsym cannot check
  // that the library agrees with it.
  template <class F>
  void Bind(F& slot, const char* name) {
    slot = reinterpret_cast<F>(::dlsym(handle_, name));
    // Binding goes on after a miss, so the list ends up with every absent name, in binding order.
    if (!slot) missing_.push_back(name);
  }
  void* handle_ = nullptr;
  std::string error_;
  std::vector<std::string> missing_;
};

}  // namespace qln_test
