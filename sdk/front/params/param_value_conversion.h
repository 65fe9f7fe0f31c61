#pragma once
// The front's integer getter and setter with single-value lookups in its conversion table: classes
// of the front's own over the core's, so every class keeps one definition in each binary.
#include "params/param_generic.h"

namespace front {

class CParamForGetInt : public ::CParamForGetInt {
 public:
  CParamForGetInt(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode, QLN_PTP_DATA_TYPE dataType)
      : CParam(apiNumber, camera, propertyCode, dataType),
        ::CParamForGetInt(apiNumber, camera, propertyCode, dataType) {}
  // Device value to interface value through the table of the API number and kind: unchanged when
  // no row matches; false only when a table exists without a row for it, true when there is none.
  bool ConvertTOAPIValue(long* value, int kind);
};

class CParamForSetInt : public ::CParamForSetInt {
 public:
  CParamForSetInt(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode, QLN_PTP_DATA_TYPE dataType)
      : CParam(apiNumber, camera, propertyCode, dataType),
        ::CParamForSetInt(apiNumber, camera, propertyCode, dataType) {}
  // Interface value to device value, the reverse of ConvertTOAPIValue.
  bool ConvertTODevPropValue(int* value, int kind);
};

}  // namespace front
