// Focus and AF functions that choose their property by an index, the focus-area texts, the movie
// focus area over three properties and the focus-position capability record.
#include <cstdlib>
#include <memory>

#include "blocks/focus_selectors.h"
#include "core/family_tables.h"
#include "module/frame.h"
#include "module/sdk_functions.h"
#include "params/composite_params.h"
#include <cstring>
#include "module/replaceable.h"

namespace {

constexpr int kCapAFMode = 0x2234;
constexpr int kSetAFMode = 0x2203;
constexpr int kGetAFMode = 0x2204;
constexpr int kCapFocusArea = 0x2235;
constexpr int kSetFocusArea = 0x2205;
constexpr int kGetFocusArea = 0x2206;
constexpr int kCapMovieFocusArea = 0x2213;
constexpr int kSetMovieFocusArea = 0x2214;
constexpr int kGetMovieFocusArea = 0x2215;
constexpr int kCapShutterPriority = 0x2237;
constexpr int kSetShutterPriority = 0x2217;
constexpr int kGetShutterPriority = 0x2218;
constexpr int kCapFocusPos = 0x2259;
constexpr uint16_t kFocusPosProperty = 0xD171;

// The three integer properties of the movie focus area: x, y, size.
struct MovieAreaProperty {
  uint16_t code;
  QLN_PTP_DATA_TYPE type;
};
constexpr MovieAreaProperty kMovieArea[3] = {
    {0xD22A, QLN_PTP_DATA_TYPE_INT16},
    {0xD22B, QLN_PTP_DATA_TYPE_INT16},
    {0xD22C, QLN_PTP_DATA_TYPE_UINT16},
};
constexpr long kMovieDirection = 1;

constexpr int kTextSlot = 256;
constexpr int kTextSlots = 100;


// x, y and size (value[0..2]) from a text of three decimal pieces separated by ","; missing pieces give 0.
// The record is byte-packed and may sit at any address, so its fields are stored by name, never
// through a long pointer.
void ParseAreaText(const char* text, SDK_FocusArea& area) {
  const char* piece = text;
  for (int i = 0; i < 3; ++i) {
    area.value[i] = piece ? std::strtol(piece, nullptr, 10) : 0;
    if (piece) {
      piece = std::strchr(piece, ',');
      if (piece) ++piece;
    }
  }
}

bool HasThreeFields(const char* text) {
  const char* first = std::strchr(text, ',');
  return first != nullptr && std::strchr(first + 1, ',') != nullptr;
}

}  // namespace

long SDK_CapAFMode(ZSDK_CameraHandle hCamera, long lAngle, long* plNum, long* plAFMode) {
  const auto property = module::PropertyOfIndex(module::kAFModeProperties, lAngle);
  if (!property) return module::Exported("CapAFMode", hCamera, [&] { return module::DirectError(kCapAFMode, hCamera, 4); });
  return module::StandardCap(kCapAFMode, "CapAFMode", hCamera, *property, QLN_PTP_DATA_TYPE_UINT16, plNum, plAFMode);
}

CAPDECK_FAMILY_REPLACEABLE long SDK_SetAFMode(ZSDK_CameraHandle hCamera, long lAngle, long afMode) {
  const auto property = module::PropertyOfIndex(module::kAFModeProperties, lAngle);
  if (!property) return module::Exported("SetAFMode", hCamera, [&] { return module::DirectError(kSetAFMode, hCamera, 4); });
  return module::StandardSet(kSetAFMode, "SetAFMode", hCamera, *property, QLN_PTP_DATA_TYPE_UINT16, afMode);
}

CAPDECK_FAMILY_REPLACEABLE long SDK_GetAFMode(ZSDK_CameraHandle hCamera, long lAngle, long* pAfMode) {
  const auto property = module::PropertyOfIndex(module::kAFModeProperties, lAngle);
  if (!property) return module::Exported("GetAFMode", hCamera, [&] { return module::DirectError(kGetAFMode, hCamera, 4); });
  return module::StandardGet(kGetAFMode, "GetAFMode", hCamera, *property, QLN_PTP_DATA_TYPE_UINT16, pAfMode);
}

long SDK_CapShutterPriorityMode(ZSDK_CameraHandle hCamera, long nFocusMode, long* plNum, long* pPriority) {
  const auto property = module::PropertyOfIndex(module::kShutterPriorityProperties, nFocusMode - 1);
  if (!property)
    return module::Exported("CapShutterPriorityMode", hCamera,
                            [&] { return module::DirectError(kCapShutterPriority, hCamera, 4); });
  return module::StandardCap(kCapShutterPriority, "CapShutterPriorityMode", hCamera, *property,
                             QLN_PTP_DATA_TYPE_UINT16, plNum, pPriority);
}

long SDK_SetShutterPriorityMode(ZSDK_CameraHandle hCamera, long nFocusMode, long priority) {
  const auto property = module::PropertyOfIndex(module::kShutterPriorityProperties, nFocusMode - 1);
  if (!property)
    return module::Exported("SetShutterPriorityMode", hCamera,
                            [&] { return module::DirectError(kSetShutterPriority, hCamera, 4); });
  return module::StandardSet(kSetShutterPriority, "SetShutterPriorityMode", hCamera, *property,
                             QLN_PTP_DATA_TYPE_UINT16, priority);
}

long SDK_GetShutterPriorityMode(ZSDK_CameraHandle hCamera, long nFocusMode, long* pPriority) {
  const auto property = module::PropertyOfIndex(module::kShutterPriorityProperties, nFocusMode - 1);
  if (!property)
    return module::Exported("GetShutterPriorityMode", hCamera,
                            [&] { return module::DirectError(kGetShutterPriority, hCamera, 4); });
  return module::StandardGet(kGetShutterPriority, "GetShutterPriorityMode", hCamera, *property,
                             QLN_PTP_DATA_TYPE_UINT16, pPriority);
}

long SDK_SetFocusArea(ZSDK_CameraHandle hCamera, long nDir, SDK_FocusArea* pFocusArea) {
  return module::Exported("SetFocusArea", hCamera, [&] {
    const auto property = module::PropertyOfIndex(module::kFocusAreaProperties, nDir);
    if (!property) return module::DirectError(kSetFocusArea, hCamera, 4);
    CCameraParamAFArea request(kSetFocusArea, hCamera, *property);
    request.m_Area = pFocusArea;
    return module::RunSet(request);
  });
}

long SDK_GetFocusArea(ZSDK_CameraHandle hCamera, long nDir, SDK_FocusArea* pFocusArea) {
  return module::Exported("GetFocusArea", hCamera, [&] {
    const auto property = module::PropertyOfIndex(module::kFocusAreaProperties, nDir);
    if (!property) return module::DirectError(kGetFocusArea, hCamera, 4);
    CCameraParamAFArea request(kGetFocusArea, hCamera, *property);
    request.m_AreaDestination = pFocusArea;
    return module::RunGet(request);
  });
}

long SDK_CapFocusArea(ZSDK_CameraHandle hCamera, long nDir, SDK_FocusArea* pFocusAreaMin,
                      SDK_FocusArea* pFocusAreaMax) {
  return module::Exported("CapFocusArea", hCamera, [&] {
    if (!pFocusAreaMin || !pFocusAreaMax) return module::DirectError(kCapFocusArea, hCamera, 3);
    const auto property = module::PropertyOfIndex(module::kFocusAreaProperties, nDir);
    if (!property) return module::DirectError(kCapFocusArea, hCamera, 4);
    // The query writes the description's texts straight into one area of 100 slots.
    auto area = std::make_unique<char[]>(kTextSlot * kTextSlots);
    char* slots[1] = {area.get()};
    long count = 2;
    // The older families read under the image size's code, whose texts stay in the caller's
    // block there; a read error is then stored under that code.
    const int32_t readCode = core::Family().older.focusAreaReadCode;
    CParamForGetCapsStr request(readCode != 0 ? readCode : kCapFocusArea, hCamera, *property,
                                QLN_PTP_DATA_TYPE_STRING);
    request.GetApiCapsBuffer(slots, &count);
    if (module::RunCaps(request) != 0) return -1L;
    area[kTextSlot - 1] = '\0';
    area[2 * kTextSlot - 1] = '\0';
    // Their cameras' texts must hold all three numbers; a shorter one is a bad value.
    if (readCode != 0 && !(HasThreeFields(area.get()) && HasThreeFields(area.get() + kTextSlot)))
      return module::DirectError(kCapFocusArea, hCamera, 4);
    ParseAreaText(area.get(), *pFocusAreaMin);
    ParseAreaText(area.get() + kTextSlot, *pFocusAreaMax);
    return 0L;
  });
}

long SDK_CapMovieFocusArea(ZSDK_CameraHandle hCamera, long nDirection, SDK_FocusArea* pFocusArea_Min,
                           SDK_FocusArea* pFocusArea_Max) {
  return module::Exported("CapMovieFocusArea", hCamera, [&] {
    if (!pFocusArea_Min || !pFocusArea_Max) return module::DirectError(kCapMovieFocusArea, hCamera, 3);
    if (nDirection != kMovieDirection) return module::DirectError(kCapMovieFocusArea, hCamera, 4);
    long values[3][2] = {};
    long count = 2;
    for (int i = 0; i < 3; ++i) {
      CParamForGetCapsInt request(kCapMovieFocusArea, hCamera, kMovieArea[i].code, kMovieArea[i].type);
      request.GetApiCapsBuffer(values[i], &count);
      if (module::RunCaps(request) != 0) return -1L;
    }
    for (int i = 0; i < 3; ++i) {
      pFocusArea_Min->value[i] = values[i][0];
      pFocusArea_Max->value[i] = values[i][1];
    }
    return 0L;
  });
}

long SDK_SetMovieFocusArea(ZSDK_CameraHandle hCamera, long nDirection, SDK_FocusArea* pFocusArea) {
  return module::Exported("SetMovieFocusArea", hCamera, [&] {
    if (!pFocusArea) return module::DirectError(kSetMovieFocusArea, hCamera, 3);
    if (nDirection != kMovieDirection) return module::DirectError(kSetMovieFocusArea, hCamera, 4);
    for (int i = 0; i < 3; ++i) {
      CCameraParamForSetInt request(kSetMovieFocusArea, hCamera, kMovieArea[i].code, kMovieArea[i].type);
      request.SetApiParam(pFocusArea->value[i]);
      if (module::RunSet(request) != 0) return -1L;
    }
    return 0L;
  });
}

long SDK_GetMovieFocusArea(ZSDK_CameraHandle hCamera, long nDirection, SDK_FocusArea* pFocusArea) {
  return module::Exported("GetMovieFocusArea", hCamera, [&] {
    if (!pFocusArea) return module::DirectError(kGetMovieFocusArea, hCamera, 3);
    if (nDirection != kMovieDirection) return module::DirectError(kGetMovieFocusArea, hCamera, 4);
    for (int i = 0; i < 3; ++i) {
      // Read into an aligned long, then stored: the caller's packed record may sit at any address.
      long value = pFocusArea->value[i];
      CParamForGetInt request(kGetMovieFocusArea, hCamera, kMovieArea[i].code, kMovieArea[i].type);
      request.GetApiParam(&value);
      const long result = module::RunGet(request);
      pFocusArea->value[i] = value;
      if (result != 0) return -1L;
    }
    return 0L;
  });
}

long SDK_CapFocusPos(ZSDK_CameraHandle hCamera, long* plSizeFocusPosCap, long* pFocusPosCap) {
  return module::Exported("CapFocusPos", hCamera, [&] {
    long* values = nullptr;
    if (pFocusPosCap) {
      // The caller's record size in bytes becomes its number of value slots. A record too small
      // for the head (a negative size among them) is no room at all: nothing is written, and the
      // negative count is refused by the query with SDK error 4.
      constexpr long kHeadBytes = module::kFocusPosCapHeader * static_cast<long>(sizeof(long));
      const bool headFits = !plSizeFocusPosCap || *plSizeFocusPosCap >= kHeadBytes;
      values = pFocusPosCap;
      if (headFits) {
        pFocusPosCap[0] = module::kFocusPosCapSize;
        pFocusPosCap[1] = module::kFocusPosCapTag;
        values = pFocusPosCap + module::kFocusPosCapHeader;
      }
      if (plSizeFocusPosCap)
        *plSizeFocusPosCap =
            headFits ? *plSizeFocusPosCap / static_cast<long>(sizeof(long)) - module::kFocusPosCapHeader : -1;
    }
    CParamForGetCapsInt request(kCapFocusPos, hCamera, kFocusPosProperty, QLN_PTP_DATA_TYPE_INT16);
    request.GetApiCapsBuffer(values, plSizeFocusPosCap);
    const long result = module::RunCaps(request);
    if (plSizeFocusPosCap) *plSizeFocusPosCap = module::kFocusPosCapSize;
    return result;
  });
}
