#pragma once
// The error maps of the families whose cameras answer fewer vendor responses: the reference's rows
// up to the vendor responses, then their own. They serve only an instance the module set up
// itself; under the front, the front's maps decide.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

#include "core/error_tables.h"
#include "module/family_descriptor.h"

namespace variants {

// The reference rows that come before the vendor responses, then the given ones.
template <size_t N, class Row, size_t R, class Keep>
constexpr std::array<Row, N> ReferenceRowsThen(const Row (&reference)[R], Keep keep, std::initializer_list<Row> own) {
  std::array<Row, N> rows{};
  size_t n = 0;
  for (const Row& row : reference)
    if (keep(row)) {
      if (n == N) throw "more rows than the map holds";
      rows[n++] = row;
    }
  for (const Row& row : own) {
    if (n == N) throw "more rows than the map holds";
    rows[n++] = row;
  }
  if (n != N) throw "fewer rows than the map holds";
  return rows;
}
constexpr auto kBeforeVendorResponses = [](const QLNPTPErrAndSDKErr& row) { return row.qlnErr < 0xA000; };
constexpr auto kBeforeVendorErrors = [](const SDKErrAndCameraErr& row) { return row.sdkErr < 67; };

// Two vendor responses (0xA001, 0xA00A): 47 and 71 rows.
inline constexpr auto kTransportErrorsOfTwoResponses =
    ReferenceRowsThen<47>(QLNPTPErrAndSDKErrTbl, kBeforeVendorResponses, {{0xA001, 67}, {0xA00A, 68}});
inline constexpr auto kPublicErrorsOfTwoResponses = ReferenceRowsThen<71>(
    SDKErrAndCameraErrTbl, kBeforeVendorErrors, {{67, 0x1016}, {68, 0x9001}, {69, 0x1010}, {70, 0x3001}});
// One vendor response (0xA00A): 46 and 70 rows.
inline constexpr auto kTransportErrorsOfOneResponse =
    ReferenceRowsThen<46>(QLNPTPErrAndSDKErrTbl, kBeforeVendorResponses, {{0xA00A, 67}});
inline constexpr auto kPublicErrorsOfOneResponse =
    ReferenceRowsThen<70>(SDKErrAndCameraErrTbl, kBeforeVendorErrors, {{67, 0x9001}, {68, 0x1010}, {69, 0x3001}});

// The errors after 34 their maps give without asking the camera: the reference's four, then the
// release refusals, numbered as their maps number them.
inline constexpr int32_t kErrorsByTableOfTwoResponses[] = {39, 46, 59, 62, 69, 70};
inline constexpr int32_t kErrorsByTableOfOneResponse[] = {39, 46, 59, 62, 68, 69};

constexpr void WithTwoVendorResponses(module::FamilyDescriptor& family) {
  family.tables.transportErrors = kTransportErrorsOfTwoResponses;
  family.tables.publicErrors = kPublicErrorsOfTwoResponses;
  family.tables.errorsByTable = kErrorsByTableOfTwoResponses;
}
constexpr void WithOneVendorResponse(module::FamilyDescriptor& family) {
  family.tables.transportErrors = kTransportErrorsOfOneResponse;
  family.tables.publicErrors = kPublicErrorsOfOneResponse;
  family.tables.errorsByTable = kErrorsByTableOfOneResponse;
}

}  // namespace variants
