/*
 * Implements the lens commands, most of which read or write camera properties through the settings
 * helpers. Where the camera answers with comma-separated text, the fields are cut out one by one
 * into records or lists. CheckParameter has to pass before CommandExec, which dereferences the
 * caller's pointers without testing them again. The focus distance command works from constant
 * tables alone and ignores the SDK and PTP objects it is given.
 */
#include "lens/lens_commands.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/platform_tools.h"
#include "core/sdk_errors.h"
#include "exposure/property_steps.h"
#include "lens/focus_distance_tables.h"
#include "media/text_fields.h"

using NsSDK::RaiseIf;
using NsSDK::SDKErr;

namespace {
constexpr QLN_PTP_DATA_TYPE U16 = QLN_PTP_DATA_TYPE_UINT16;

// Zeroing first makes a missing field an empty string, and copying at most capacity - 1 bytes
// keeps the last zero as terminator: with capacity 4, "ABCDE" is stored as "ABC".
void CopyField(std::string_view text, unsigned index, char* out, size_t capacity) {
  std::memset(out, 0, capacity);
  const auto field = commands::NonEmptyField(text, ',', index);
  if (!field) return;
  std::memcpy(out, field->data(), std::min(field->size(), capacity - 1));
}
}  // namespace

// ---- lens information ----

SDKErr CCameraCommandCheckLensInfo::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (!pLensInfo) return sdkerr::kNullArgument;
  // Cleared before the camera is asked, so after a failed read the members not yet reached are 0.
  std::memset(pLensInfo, 0, sizeof *pLensInfo);
  return sdkerr::kOk;
}

SDKErr CCameraCommandCheckLensInfo::CommandExec(CSDKAPI&, CPTPCommand&) {
  m_TextSize = sizeof m_Text;
  std::memset(m_Text, 0, sizeof m_Text);
  RaiseIf(settings::GetStrParam(GetApiNumber(), GetCameraHandle(), PROP_LENS_TEXT, m_Text, m_TextSize));
  // strnlen keeps the scan inside m_Text even if no terminator came back.
  const std::string_view text(m_Text, strnlen(m_Text, sizeof m_Text));
  CopyField(text, 0, pLensInfo->text1, sizeof pLensInfo->text1);
  CopyField(text, 1, pLensInfo->text2, sizeof pLensInfo->text2);
  CopyField(text, 2, pLensInfo->text3, sizeof pLensInfo->text3);
  // The record is packed: read into locals, then store by value.
  long value1 = 0, value2 = 0;
  RaiseIf(settings::GetIntParam(GetApiNumber(), GetCameraHandle(), PROP_VALUE1, U16, &value1));
  pLensInfo->value1 = value1;
  RaiseIf(settings::GetIntParam(GetApiNumber(), GetCameraHandle(), PROP_VALUE2, U16, &value2));
  pLensInfo->value2 = value2;
  return sdkerr::kOk;
}

// ---- lists at a zoom position ----

SDKErr CCameraCommandGetLensParams::CheckParameter() {
  if (!GetPlatformDependent()) return sdkerr::kInvalidOperation;
  if (!plCount || !plList) return sdkerr::kNullArgument;
  // A negative capacity would read as some four thousand million longs of the caller's.
  return (nZoomPos < 0 || *plCount < 0) ? sdkerr::kOutOfRange : sdkerr::kOk;
}

SDKErr CCameraCommandGetLensParams::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_FNUMBERS) return Exec_GetFNumberList();
  if (GetApiNumber() == API_FOCAL_LENGTHS) return Exec_GetFocusLengthList();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandGetLensParams::Exec_GetFNumberList() { return ReadList(PROP_FNUMBERS); }
SDKErr CCameraCommandGetLensParams::Exec_GetFocusLengthList() { return ReadList(PROP_FOCAL_LENGTHS); }

// The zoom position is set before the list is read, because the values wanted are those at
// nZoomPos. Reading stops at the first missing field or when the list is full. With room for 5,
// the text "28,35,50" gives 28, 35, 50, 0, 0 and a count of 3; with room for 2 it gives 28, 35 and
// a count of 2, with no error for the value left out.
SDKErr CCameraCommandGetLensParams::ReadList(uint16_t code) {
  SetDevicePropInt(PROP_ZOOM_POSITION, U16, nZoomPos);
  char text[256];
  RaiseIf(settings::GetStrParam(GetApiNumber(), GetCameraHandle(), code, text, sizeof text));
  const uint32_t capacity = static_cast<uint32_t>(*plCount);
  std::fill(plList, plList + capacity, 0L);
  const std::string_view view(text, strnlen(text, sizeof text));
  uint32_t n = 0;
  for (; n < capacity; ++n) {
    const auto field = commands::NonEmptyField(view, ',', n);
    if (!field) break;
    plList[n] = commands::DecimalToInt(*field);
  }
  *plCount = n;
  return sdkerr::kOk;
}

// Room for three values lets a surplus one show up as count 3; with room for two it would be cut
// off and pass as a valid pair. Both outputs stay untouched on failure.
SDKErr TakeFocalLengths(SDKErr listResult, long count, const long (&list)[3], long* focalLength,
                        long* focalLength35mm) {
  if (listResult != 0) return listResult;
  if (count != 2) return sdkerr::kValueCount;
  *focalLength = list[0];
  *focalLength35mm = list[1];
  return sdkerr::kOk;
}

// ---- lens without contacts ----

SDKErr CCameraCommandNonCPULensData::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  // Only the get call writes through the pointers; the set call uses the plain value members.
  return GetApiNumber() == API_GET && (!pFocalLength || !pMaxAperture) ? sdkerr::kNullArgument : sdkerr::kOk;
}

SDKErr CCameraCommandNonCPULensData::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) return SetNonCPULensData();
  if (GetApiNumber() == API_GET) return GetNonCPULensData();
  return sdkerr::kInvalidOperation;
}

// The focal length goes first, and if it fails the aperture is not sent. If the aperture fails,
// the focal length has already been set.
SDKErr CCameraCommandNonCPULensData::SetNonCPULensData() {
  const SDKErr e = settings::SetIntParam(GetApiNumber(), GetCameraHandle(), PROP_FOCAL_LENGTH, U16, focalLength);
  return e != 0 ? e : settings::SetIntParam(GetApiNumber(), GetCameraHandle(), PROP_MAX_APERTURE, U16, maxAperture);
}

SDKErr CCameraCommandNonCPULensData::GetNonCPULensData() {
  const SDKErr e = settings::GetIntParam(GetApiNumber(), GetCameraHandle(), PROP_FOCAL_LENGTH, U16, pFocalLength);
  return e != 0 ? e : settings::GetIntParam(GetApiNumber(), GetCameraHandle(), PROP_MAX_APERTURE, U16, pMaxAperture);
}

// ---- focus position to distance ----

void CCameraCommandFocusPosToDistance::FocusPosToDistance(int p, int zoom, int* numerator, int* denominator) {
  pulse = p;
  zoomPos = zoom;
  pNumerator = numerator;
  pDenominator = denominator;
}

SDKErr CCameraCommandFocusPosToDistance::CheckParameter() {
  if (!pNumerator || !pDenominator) return sdkerr::kNullArgument;
  // Must precede the pulse test, which indexes the table with zoomPos - 1.
  if (zoomPos < 1 || zoomPos > 54) return sdkerr::kOutOfRange;
  if (pulse < 0) return sdkerr::kOutOfRange;
  if (pulse > lens::TblPulseMaxValue[zoomPos - 1].focusPositions) return sdkerr::kOutOfRange;
  return sdkerr::kOk;
}

SDKErr CCameraCommandFocusPosToDistance::CommandExec(CSDKAPI&, CPTPCommand&) { return Exec_FocusPosToDistance(); }

SDKErr CCameraCommandFocusPosToDistance::Exec_FocusPosToDistance() {
  // Position 0 has no table entry and is reported as 1/0, the same pair that marks infinity below.
  if (pulse == 0) {
    *pNumerator = 1;
    *pDenominator = 0;
    return sdkerr::kOk;
  }
  const double* table = lens::TblZoomTblPointer(zoomPos);
  if (!table || pulse > lens::TblPulseMaxValue[zoomPos - 1].focusPositions) return sdkerr::kOutOfRange;
  // Positions count from 1, entries from 0. The distance is returned in tenths, rounded to
  // nearest: at zoom 1, pulse 253 reads entry 252, 10.86220169, and yields 109/10. A 0 entry means
  // infinity, as for pulses 1 to 5 at zoom 54.
  const double d = table[pulse - 1];
  if (d == 0) {
    *pNumerator = 1;
    *pDenominator = 0;
    return sdkerr::kOk;
  }
  *pNumerator = static_cast<int32_t>(d * 10 + 0.5);
  *pDenominator = 10;
  return sdkerr::kOk;
}
