// Where reading and polling meet the value names: each call goes through one function here.
#include <memory>

#include "camera/caps_name_value.h"
#include "camera/kv_camera.h"
#include "camera/value_naming.h"

std::string CKVCamera::ValueText(CapsNameValue* table, long value) { return value2name(table, value); }

// Without a connected camera the string type is not asked for. Types other than 2, 3 and 4 share
// the plain table.
CapsNameValue* CKVCamera::PerformanceNames() {
  if (!IsCameraConnect()) return CapNameValue_Performance;
  switch (GetPerformanceStringType()) {
    case 2: return CapNameValue_Performance_AFPriorityNormal;
    case 3: return CapNameValue_Performance_Karso;
    case 4: return CapNameValue_Performance_Miret;
    default: return CapNameValue_Performance;
  }
}

std::string CKVCamera::ApertureText(long aperture) { return ApertureName(aperture); }

// The table is an array handed over to this function, which frees it on return, so the text is
// given back as a string of its own. A null table gives an empty text.
std::string CKVCamera::FocusPointText(long points) {
  const std::unique_ptr<CapsNameValue[]> table(GetCapsNumberFocusPoint());
  return table ? value2name(table.get(), points) : std::string();
}
