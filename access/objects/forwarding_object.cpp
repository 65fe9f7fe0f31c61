#include "objects/forwarding_object.h"

#include <cstdarg>
#include <exception>
#include <typeinfo>
#include <vector>

#include "loader/api_codes.h"
#include "loader/korvane_sdk.h"
#include "loader/optional_entries.h"
#include "platform/debuglog.h"
#include "session/session_record.h"

namespace {

constexpr long kMaxPropArgs = 10;

// The loader's table when the session has an open camera; null otherwise (nothing dereferenced
// beyond the record and its loader).
const ZSDKTable* OpenTable(_KORVANELR_INFO* session) {
  if (!session || !session->connected.load() || !session->loader) return nullptr;
  return &session->loader->m_api;
}

// entry(handle, apiCode, nArgs, args...) with the caller's argument list rebuilt from the array
// (element 0 is nArgs); 1 to 11 elements.
long callPropFunc(zsdk::ByApiCode entry, ZSDK_CameraHandle handle, long apiCode, long count, const long* a) {
  try {
    if (count < 1 || count > kMaxPropArgs + 1) return -1;
    const long n = a[0];
    switch (count) {
      case 1: return zsdk::CallByApiCode(entry, handle, apiCode, n);
      case 2: return zsdk::CallByApiCode(entry, handle, apiCode, n, a[1]);
      case 3: return zsdk::CallByApiCode(entry, handle, apiCode, n, a[1], a[2]);
      case 4: return zsdk::CallByApiCode(entry, handle, apiCode, n, a[1], a[2], a[3]);
      case 5: return zsdk::CallByApiCode(entry, handle, apiCode, n, a[1], a[2], a[3], a[4]);
      case 6: return zsdk::CallByApiCode(entry, handle, apiCode, n, a[1], a[2], a[3], a[4], a[5]);
      case 7: return zsdk::CallByApiCode(entry, handle, apiCode, n, a[1], a[2], a[3], a[4], a[5], a[6]);
      case 8: return zsdk::CallByApiCode(entry, handle, apiCode, n, a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
      case 9: return zsdk::CallByApiCode(entry, handle, apiCode, n, a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
      case 10: return zsdk::CallByApiCode(entry, handle, apiCode, n, a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
      default: return zsdk::CallByApiCode(entry, handle, apiCode, n, a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10]);
    }
  } catch (...) {
    debugmsg("Obj_KorvaneLR_ZSDKAPI->callPropFunc exception");
    return -1;
  }
}

enum class PropCall { kCap, kGet, kSet };

// The array is built only for as many arguments as callPropFunc can pass; more go to -1 unread.
long ForwardProp(_KORVANELR_INFO* session, PropCall which, const char* method, long apiCode, long nArgs,
                 va_list args) {
  try {
    std::vector<long> array;
    if (nArgs >= 0 && nArgs <= kMaxPropArgs) {
      array.push_back(nArgs);
      for (long i = 0; i < nArgs; ++i) array.push_back(va_arg(args, long));
    }
    const ZSDKTable* api = OpenTable(session);
    if (!api || array.empty()) return -1;
    const zsdk::ByApiCode entry =
        which == PropCall::kCap ? api->ZSDK_CapProp : which == PropCall::kGet ? api->ZSDK_GetProp : api->ZSDK_SetProp;
    long code = apiCode;
    if (which == PropCall::kSet && apiCode == kApiStartLiveView && session->localLiveView.load())
      code = kApiStartLocalLiveView;
    const long r = callPropFunc(entry, session->cameraHandle.load(), code, static_cast<long>(array.size()),
                                array.data());
    if (which == PropCall::kSet && r == 0 && apiCode == kApiStartLiveView) session->restartLiveView = false;
    return r;
  } catch (...) {
    debugmsg("Obj_KorvaneLR_ZSDKAPI::%s exception", method);
    return -1;
  }
}

}  // namespace

long Obj_KorvaneLR_ZSDKAPI::addref() { return ++refs_; }

long Obj_KorvaneLR_ZSDKAPI::release() {
  const std::int64_t before = refs_.fetch_sub(1);
  if (before <= 1) {
    delete this;
    return before - 1;
  }
  return before - 1;
}

#define KLR_FORWARDER(name, params, args)                                 \
  long Obj_KorvaneLR_ZSDKAPI::KLR_##name params {                         \
    try {                                                                 \
      const ZSDKTable* api = OpenTable(session_);                         \
      if (!api || !api->ZSDK_##name) return -1;                           \
      return api->ZSDK_##name(session_->cameraHandle.load(), KLR_ARGS args); \
    } catch (...) {                                                       \
      debugmsg("Obj_KorvaneLR_ZSDKAPI::KLR_" #name " exception");         \
      return -1;                                                          \
    }                                                                     \
  }
#define KLR_ARGS(...) __VA_ARGS__
#include "objects/forwarders.inc"
#undef KLR_ARGS
#undef KLR_FORWARDER

#define KLR_PROP_FORWARDER(name, which)                                              \
  long Obj_KorvaneLR_ZSDKAPI::KLR_##name(long apiCode, long nArgs, ...) {            \
    va_list args;                                                                    \
    va_start(args, nArgs);                                                           \
    const long r = ForwardProp(session_, which, "KLR_" #name, apiCode, nArgs, args); \
    va_end(args);                                                                    \
    return r;                                                                        \
  }
KLR_PROP_FORWARDER(CapProp, PropCall::kCap)
KLR_PROP_FORWARDER(GetProp, PropCall::kGet)
KLR_PROP_FORWARDER(SetProp, PropCall::kSet)
#undef KLR_PROP_FORWARDER
