#pragma once
// Calls of the forwarding object's variadic KLR_GetProp and KLR_SetProp: every argument travels as
// a long (a value, or the address of a result), and the argument count is the number given.
#include <type_traits>

#include "access/korvanelr_objects.h"

namespace camera {

// The result of a call that could not be made (no forwarding object).
inline constexpr long kNoForwarder = -1;

template <class T>
long ZsdkArg(T v) {
  if constexpr (std::is_pointer_v<T>)
    return reinterpret_cast<long>(v);
  else
    return static_cast<long>(v);
}

template <class... A>
long KlrGetProp(IKorvaneLR_ZSDKAPI* api, long code, A... args) {
  if (!api) return kNoForwarder;
  return api->KLR_GetProp(code, static_cast<long>(sizeof...(A)), ZsdkArg(args)...);
}

template <class... A>
long KlrSetProp(IKorvaneLR_ZSDKAPI* api, long code, A... args) {
  if (!api) return kNoForwarder;
  return api->KLR_SetProp(code, static_cast<long>(sizeof...(A)), ZsdkArg(args)...);
}

}  // namespace camera
