// Single-value lookups in the front's conversion table, by the request's API number and a kind.
#include "params/param_value_conversion.h"
#include "core/convert_model_dependence.h"

namespace {

// The value stays as it was when no row matches; false only when a table exists without a row
// for it, true when there is no table.
template <class Value, class Lookup>
bool ConvertOne(int api, int kind, Value* value, Lookup lookup) {
  if (value == nullptr) return false;
  CConvertModelDependenceSetting::GetInstance();
  int rows = 0;
  const CCommonAPI::PARAM_CONV* table = CConvertModelDependenceSetting::GetConvertTbl(api, kind, &rows);
  if (table == nullptr) return true;
  Value converted{};
  if (!lookup(table, rows, *value, converted)) return false;
  *value = converted;
  return true;
}

}  // namespace

namespace front {

bool CParamForGetInt::ConvertTOAPIValue(long* value, int kind) {
  return ConvertOne(GetApiNumber(), kind, value, [](const CCommonAPI::PARAM_CONV* t, int rows, long dev, long& api) {
    return CCommonAPI::GetApiValueFromParamConvTable(t, rows, dev, &api);
  });
}

bool CParamForSetInt::ConvertTODevPropValue(int* value, int kind) {
  return ConvertOne(GetApiNumber(), kind, value, [](const CCommonAPI::PARAM_CONV* t, int rows, int api, int& dev) {
    return CCommonAPI::GetDevValueFromParamConvTable(t, rows, api, dev);
  });
}

}  // namespace front
