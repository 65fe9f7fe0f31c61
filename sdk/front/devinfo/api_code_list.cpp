#include "devinfo/api_code_list.h"

#include <algorithm>

#include "../common/prop_api_table.h"

namespace front::devinfo {

namespace {

bool Lists(std::span<const uint16_t> codes, uint16_t code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// An empty list means the camera told nothing: none of its rows count.
bool PropertyRowCounts(const CameraSupport& camera, const PropApiRow& row) {
  return !camera.properties.empty() && (row.property == kNoProperty || Lists(camera.properties, row.property));
}

bool OperationRowCounts(const CameraSupport& camera, const OperationApiRow& row) {
  return !camera.operations.empty() && (row.operation == kNoOperation || Lists(camera.operations, row.operation));
}

}  // namespace

size_t BuildApiCodeList(const CameraSupport& camera, std::span<long> out) {
  size_t counted = 0;
  auto append = [&](uint16_t apiCode) {
    if (counted < out.size()) out[counted] = apiCode;
    ++counted;
  };
  for (size_t i = 0; i < t_propApiCnv.size; ++i)
    if (PropertyRowCounts(camera, t_propApiCnv.rows[i])) append(t_propApiCnv.rows[i].apiCode);
  for (const OperationApiRow& row : t_operationApiCnv)
    if (OperationRowCounts(camera, row)) append(row.apiCode);
  return counted;
}

}  // namespace front::devinfo
