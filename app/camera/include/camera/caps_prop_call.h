#pragma once
// Capability calls of the forwarding object's variadic KLR_CapProp, every argument as a long (a
// value, or the address of a result), like the property calls of zsdk_call.h.
#include "camera/zsdk_call.h"

namespace camera {

template <class... A>
long KlrCapProp(IKorvaneLR_ZSDKAPI* api, long code, A... args) {
  if (!api) return kNoForwarder;
  return api->KLR_CapProp(code, static_cast<long>(sizeof...(A)), ZsdkArg(args)...);
}

}  // namespace camera
