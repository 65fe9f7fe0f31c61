#pragma once
// The frame every exported SDK_ function follows: entry trace, one request on the stack, the
// instance serving the handle, exactly one pipeline entry chosen by the request's class, exit
// trace, 0 or -1. Nothing thrown inside leaves an exported function.
#include <cstdint>
#include <type_traits>
#include <utility>

#include <qln/qln.h>

#include "core/command.h"
#include "core/command_init_exit.h"
#include "core/export_guard.h"
#include "core/sdk_api.h"
#include "params/param_caps.h"
#include "params/param_generic.h"
#include "core/param_pipeline.h"

namespace module {

// The instance a handle function runs on (the handle's, else the first free one).
CSDKAPI* InstanceFor(ZSDK_CameraHandle h);

// One request through the pipeline entry of its class on sdk (null: the handle's instance).
// Without an instance the request records SDK error 1 and the result is -1.
long RunCommand(CCommand& request, CSDKAPI* sdk = nullptr);
long RunSet(CParamForSetFunc& request);
long RunGet(CParamForGetFunc& request);
long RunCaps(CParamForGetCapsFunc& request);
long RunInitExit(CCommandInitExit& request, CSDKAPI* sdk);

// A function that refuses an argument itself, before any camera access: records (api, error)
// bound to the handle's instance and gives -1.
long DirectError(int api, ZSDK_CameraHandle h, NsSDK::SDKErr error);

void EntryTrace(const char* name, ZSDK_CameraHandle h);
long ExitTrace(const char* name, long result);

// The standard shapes over one integer property.
long StandardCap(int api, const char* name, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type,
                 long* plNum, long* plValues) noexcept;
// Capability query that lists every value of a range (minimum, minimum + step, ... maximum); an
// enumeration leaves the caller's count and array untouched.
long RangeCap(int api, const char* name, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type,
              long* plNum, long* plValues) noexcept;
// The requests of the range-expanding query without the frame (for functions that run several).
long RunRangeCap(int api, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type, long* plNum,
                 long* plValues);
long StandardSet(int api, const char* name, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type,
                 long value) noexcept;
// The plain integer setter (no recording in the property list).
long PlainSet(int api, const char* name, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type,
              long value) noexcept;
long StandardGet(int api, const char* name, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type,
                 long* pValue) noexcept;

// A converting parameter class in its set or get role; Param is built with (api, h, extra...).
template <class Param, class... Extra>
long ConvertingSet(int api, const char* name, ZSDK_CameraHandle h, long value, Extra... extra) noexcept {
  return CatchAllExport(name, -1, [&] {
    EntryTrace(name, h);
    Param request(api, h, extra...);
    if constexpr (requires { request.m_ApiValue = value; }) {
      request.m_ApiValue = value;
    } else {
      request.CParamForSetInt::SetApiParam(value);
    }
    return ExitTrace(name, RunSet(request));
  });
}

template <class Param, class... Extra>
long ConvertingGet(int api, const char* name, ZSDK_CameraHandle h, long* pValue, Extra... extra) noexcept {
  return CatchAllExport(name, -1, [&] {
    EntryTrace(name, h);
    Param request(api, h, extra...);
    if constexpr (requires { request.m_Destination = pValue; }) {
      request.m_Destination = pValue;
    } else if constexpr (requires { request.m_Destination = static_cast<int32_t*>(nullptr); }) {
      // A class that stores 32 bits: widen into the caller's long only after a successful read.
      int32_t received = 0;
      request.m_Destination = pValue ? &received : nullptr;
      const long result = RunGet(request);
      if (result == 0) *pValue = received;
      return ExitTrace(name, result);
    } else {
      request.CParamForGetInt::GetApiParam(pValue);
    }
    return ExitTrace(name, RunGet(request));
  });
}

// Runs body as an exported function's frame: trace lines and the catch-all.
template <class Body>
long Exported(const char* name, ZSDK_CameraHandle h, Body body) noexcept {
  return CatchAllExport(name, -1, [&] {
    EntryTrace(name, h);
    return ExitTrace(name, static_cast<long>(body()));
  });
}

}  // namespace module
