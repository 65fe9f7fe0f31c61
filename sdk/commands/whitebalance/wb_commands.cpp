/*
 * Carries out the white-balance commands: mode and colour temperature, fine tune for stills and
 * movies, the custom slots' measuring area and gains, and the movie presets. CheckParameter tests
 * the caller's pointers, and the Exec methods dereference them without a further test, so it must
 * have passed first. Fine tune switches the camera to the asked mode for a moment and back, while
 * the custom slot commands refuse to work unless the camera is already in that slot's mode. Errors
 * are partly returned and partly raised; Caught turns raised ones back into codes. The
 * DevPropToApiParam methods turn pending property changes into one event record.
 */
#include "whitebalance/wb_commands.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "core/sdk_property.h"
#include "core/family_tables.h"
#include "core/sdk_errors.h"
#include "exposure/dataset_writer.h"
#include "exposure/number_texts.h"
#include "exposure/property_steps.h"
#include "image/camera_state.h"
#include "image/caught.h"
#include "image/dataset_reader.h"
#include "params/param_caps.h"
#include "whitebalance/movie_preset_list.h"
#include "whitebalance/wb_gain_conversion.h"

using NsSDK::Raise;
using NsSDK::RaiseIf;
using NsSDK::SDKErr;
using namespace settings;

namespace {
constexpr QLN_PTP_DATA_TYPE I16 = QLN_PTP_DATA_TYPE_INT16;
constexpr QLN_PTP_DATA_TYPE U16 = QLN_PTP_DATA_TYPE_UINT16;
constexpr uint16_t kRedShift = 0xD00B, kBlueShift = 0xD00C;
constexpr uint16_t kMovieRedShift = 0xD26D, kMovieBlueShift = 0xD26E;
// The api number under which the mode's change reports read the camera; those reads get a bare
// handle and have no running command to take a number from.
constexpr int kChangeReportApi = 0x1035;

// Both ends of the range count as custom slots.
bool IsCustomSlot(long mode) { return mode >= kWBCustomFirst && mode <= kWBCustomLast; }

// The properties of one fine-tune family: the mode it switches and the two shifts of that mode.
struct TuneProperties {
  uint16_t mode, red, blue;
};

// Switches the camera to `wanted` for the lifetime of the scope's work and back after it; an error
// on the way leaves the camera in the requested mode (the restore only runs after success).
class ModeSwitch {
 public:
  ModeSwitch(CCommand& command, uint16_t modeProperty, long wanted) : command_(command), property_(modeProperty) {
    // The present mode is read first, because it decides whether anything is written at all. With
    // the camera at 4 and 2 wanted, 2 is written here and Restore writes 4; with 2 already set,
    // neither write happens and the camera sees just the read.
    command_.GetDevicePropInt(property_, U16, &previous_);
    switched_ = previous_ != wanted;
    if (switched_) command_.SetDevicePropInt(property_, U16, wanted);
  }
  // Must be called by hand at the end of the successful path. There is no destructor doing it, so
  // a return or a raised error before this call skips it.
  void Restore() {
    if (switched_) command_.SetDevicePropInt(property_, U16, previous_);
  }

 private:
  CCommand& command_;
  uint16_t property_;
  long previous_ = -1;
  bool switched_ = false;
};

// Reads the range of both shifts: each array receives the description's first two values.
SDKErr QueryShiftRange(int api, ZSDK_CameraHandle handle, uint16_t code, long (&values)[2], long& count) {
  CParamForGetCapsInt caps(api, handle, code, I16);
  caps.GetApiCapsBuffer(values, &count);
  SDKErr e = caps.InitializeCommonAPI(nullptr);
  if (e == 0) e = commands::Caught([&] { RaiseIf(caps.GetCapsFunc()); });
  if (e != 0) return e;
  return caps.GetCapsFunc_ReturnValue(0) == 0 ? sdkerr::kOk : sdkerr::kBadState;
}

constexpr TuneProperties kStillTune{kWBModeProperty, kRedShift, kBlueShift};
constexpr TuneProperties kMovieTune{kMovieWBModeProperty, kMovieRedShift, kMovieBlueShift};

// Writes both shifts while the camera is in the given mode, since the shift properties carry no
// mode of their own. The two writes are separate: if blue is refused, red has already been changed
// and the error is raised before the mode is restored.
void WriteShifts(CCommand& command, const TuneProperties& p, long mode, long red, long blue) {
  ModeSwitch switched(command, p.mode, mode);
  RaiseIf(SetIntParam(command.GetApiNumber(), command.GetCameraHandle(), p.red, I16, red));
  RaiseIf(SetIntParam(command.GetApiNumber(), command.GetCameraHandle(), p.blue, I16, blue));
  switched.Restore();
}

// The reading twin of WriteShifts. The values go straight to the caller's pointers, so a failure
// on blue leaves red already stored.
void ReadShifts(CCommand& command, const TuneProperties& p, long mode, long* red, long* blue) {
  ModeSwitch switched(command, p.mode, mode);
  RaiseIf(GetIntParam(command.GetApiNumber(), command.GetCameraHandle(), p.red, I16, red));
  RaiseIf(GetIntParam(command.GetApiNumber(), command.GetCameraHandle(), p.blue, I16, blue));
  switched.Restore();
}

// Checks the mode without changing it, in contrast to ModeSwitch. The start value of -1 matches no
// 16-bit unsigned mode, so it cannot pass for a wanted one.
void RequireCurrentMode(CCommand& command, uint16_t modeProperty, long wanted) {
  long current = -1;
  command.GetDevicePropInt(modeProperty, U16, &current);
  if (current != wanted) Raise(sdkerr::kOutOfRange);
}
}  // namespace

// ---- mode and colour temperature ----

SDKErr CCameraCommandWhiteBalanceMode::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == API_GET && !pWbMode) return sdkerr::kNullArgument;
  // The live-view getter has no temperature and must not write through a missing mode pointer.
  if (GetApiNumber() == API_GET_LIVEVIEW && !pWbMode) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandWhiteBalanceMode::CommandExec(CSDKAPI&, CPTPCommand&) {
  switch (GetApiNumber()) {
    case API_SET:
    case API_SET_LIVEVIEW: return Exec_SetWhiteBalanceMode();
    case API_GET:
    case API_GET_LIVEVIEW: return Exec_GetWhiteBalanceMode();
    default: return sdkerr::kInvalidOperation;
  }
}

SDKErr CCameraCommandWhiteBalanceMode::Exec_SetWhiteBalanceMode() {
  const uint16_t code = GetApiNumber() == API_SET ? kWBModeProperty : kLiveViewWBModeProperty;
  WriteAndRecord(*this, code, U16, wbMode);
  // The temperature follows the mode it belongs to, and 0 means that the camera's own temperature
  // is kept. Mode kWBColorTemperatureMode with 5600 gives two writes; 5600 with another mode gives
  // one, and the temperature is ignored. This holds for the live-view setter as well.
  if (wbMode == kWBColorTemperatureMode && colorTemp != 0)
    WriteAndRecord(*this, kColorTemperatureProperty, U16, colorTemp);
  return sdkerr::kOk;
}

SDKErr CCameraCommandWhiteBalanceMode::Exec_GetWhiteBalanceMode() {
  const bool still = GetApiNumber() == API_GET;
  CCommand::GetDevicePropInt(still ? kWBModeProperty : kLiveViewWBModeProperty, U16, pWbMode);
  // A null pColorTemp is allowed and leaves the temperature out. In any other mode the caller's
  // value is not touched, so it must not be taken for a fresh reading.
  if (still && *pWbMode == kWBColorTemperatureMode && pColorTemp)
    CCommand::GetDevicePropInt(kColorTemperatureProperty, U16, pColorTemp);
  return sdkerr::kOk;
}

void CCameraCommandWhiteBalanceMode::GetDevicePropInt(ZSDK_CameraHandle handle, uint16_t code, long& value) {
  RaiseIf(GetIntParam(kChangeReportApi, handle, code, I16, &value));
}

// Builds one record from up to two pending changes, so that a mode and a temperature that changed
// together are reported together. The entries used are removed from the list, and whatever is
// missing is read from the camera. The record is written at the very end, so a failed read leaves
// it unchanged.
SDKErr CCameraCommandWhiteBalanceMode::DevPropToApiParam(ZSDK_CameraHandle handle, params::PendingChanges& changes,
                                                         SDK_PROPERTY* record) {
  return commands::Caught([&] {
    long mode = 0, temperature = 0;
    bool haveMode = false, haveTemperature = false;
    // Walks from the back, so among several entries for one property the last one counts. Deleting
    // at i moves only entries already visited, which keeps the remaining indexes right. The walk
    // ends as soon as both values are found.
    for (size_t i = changes.size(); i-- > 0 && !(haveMode && haveTemperature);) {
      if (changes[i].code == kColorTemperatureProperty && !haveTemperature) {
        temperature = changes[i].value;
        haveTemperature = true;
        CCameraPropertyList::DeletePropData(changes, static_cast<unsigned>(i));
      } else if (changes[i].code == kWBModeProperty && !haveMode) {
        mode = changes[i].value;
        haveMode = true;
        CCameraPropertyList::DeletePropData(changes, static_cast<unsigned>(i));
      }
    }
    if (!haveMode) GetDevicePropInt(handle, kWBModeProperty, mode);
    // Mode values use the full 16 bits, but the camera read above asks for a signed type. A mode
    // of 0x8001 that arrives as -32767 becomes 0x8001 again through the mask; without it the
    // comparison below and the record would see a negative number.
    mode &= 0xFFFF;
    // The camera is asked for a temperature just in the mode that has one. Otherwise the record
    // carries the pending temperature if there was one, or 0.
    if (mode == kWBColorTemperatureMode && !haveTemperature)
      GetDevicePropInt(handle, kColorTemperatureProperty, temperature);
    record->value[0] = mode;
    record->value[1] = temperature;
  });
}

// ---- fine tune, still ----

namespace {

// The white-balance modes that have a fine tune, which the later older families alone check.
bool HasTune(long mode) {
  switch (mode) {
    case 2: case 4: case 6: case 8:
    case 0x8001: case 0x8002: case 0x8003: case 0x8006: case 0x8007: case 0x8008: case 0x8009: case 0x800A:
      return true;
    default:
      return false;
  }
}

}  // namespace

SDKErr CCameraCommandWhiteBalanceTune::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  const core::WhiteBalanceTuneRule rule = core::Family().older.whiteBalanceTune;
  // Under the ModeChecked rule a mode outside the table is refused before the camera is touched:
  // 0x8002 passes, 5 gives kOutOfRange. Under the other rules the mode goes on unchecked.
  if (rule == core::WhiteBalanceTuneRule::ModeChecked && !HasTune(lWBMode)) return sdkerr::kOutOfRange;
  if (GetApiNumber() == API_GET && (!pTune1 || !pTune2)) return sdkerr::kNullArgument;
  if (GetApiNumber() == API_CAP && (!plTuneR_Min || !plTuneB_Min || !plTuneR_Max || !plTuneB_Max))
    return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandWhiteBalanceTune::CommandExec(CSDKAPI&, CPTPCommand&) {
  const core::WhiteBalanceTuneRule rule = core::Family().older.whiteBalanceTune;
  // The range query exists under two of the rules. Under any other, API_CAP gives
  // kInvalidOperation, while setting and getting work regardless of the rule.
  const bool hasCaps = rule == core::WhiteBalanceTuneRule::Reference || rule == core::WhiteBalanceTuneRule::UnsignedCaps;
  switch (GetApiNumber()) {
    case API_CAP: return hasCaps ? Exec_CapWhiteBalanceTune() : sdkerr::kInvalidOperation;
    case API_SET: return Exec_SetWhiteBalanceTune();
    case API_GET: return Exec_GetWhiteBalanceTune();
    default: return sdkerr::kInvalidOperation;
  }
}

SDKErr CCameraCommandWhiteBalanceTune::Exec_CapWhiteBalanceTune() {
  if (core::Family().older.whiteBalanceTune == core::WhiteBalanceTuneRule::UnsignedCaps)
    return Exec_CapWhiteBalanceTuneUnsigned();
  // The ranges are queried with the asked mode active. The caller's four values are stored after
  // both queries have succeeded, so an error before that leaves them as they were.
  ModeSwitch mode(*this, kWBModeProperty, lWBMode);
  long red[2] = {}, blue[2] = {}, count = 2;
  // The still class reports the queries' own errors, not the result step's.
  CParamForGetCapsInt redCaps(GetApiNumber(), GetCameraHandle(), kRedShift, I16);
  redCaps.GetApiCapsBuffer(red, &count);
  RaiseIf(redCaps.InitializeCommonAPI(nullptr));
  RaiseIf(redCaps.GetCapsFunc());
  redCaps.GetCapsFunc_ReturnValue(0);
  CParamForGetCapsInt blueCaps(GetApiNumber(), GetCameraHandle(), kBlueShift, I16);
  blueCaps.GetApiCapsBuffer(blue, &count);
  RaiseIf(blueCaps.InitializeCommonAPI(nullptr));
  RaiseIf(blueCaps.GetCapsFunc());
  blueCaps.GetCapsFunc_ReturnValue(0);
  *plTuneR_Min = red[0];
  *plTuneR_Max = red[1];
  *plTuneB_Min = blue[0];
  *plTuneB_Max = blue[1];
  mode.Restore();
  return sdkerr::kOk;
}

// The older families' capability reads both ranges as UINT16 inside the command (the frame holds
// the API lock); a failed read is SDK error 22 and leaves the camera at the asked mode.
SDKErr CCameraCommandWhiteBalanceTune::Exec_CapWhiteBalanceTuneUnsigned() {
  ModeSwitch mode(*this, kWBModeProperty, lWBMode);
  long red[2] = {}, blue[2] = {};
  // The pairs hold pointers to the two local arrays, not copies of them, so filling values in the
  // loop fills red and blue. One body thus serves both properties, and count starts at 2 again for
  // each query.
  for (auto [code, values] : {std::pair{kRedShift, red}, std::pair{kBlueShift, blue}}) {
    long count = 2;
    CParamForGetCapsInt caps(GetApiNumber(), GetCameraHandle(), code, U16);
    caps.GetApiCapsBuffer(values, &count);
    if (caps.InitializeCommonAPI(nullptr) != 0) return sdkerr::kInvalidOperation;
    // A raised error must be caught here, because this path promises kInvalidOperation whatever
    // the query's own code was.
    if (commands::Caught([&] { RaiseIf(caps.GetCapsFunc()); }) != 0) return sdkerr::kInvalidOperation;
    if (caps.GetCapsFunc_ReturnValue(0) != 0) return sdkerr::kInvalidOperation;
  }
  *plTuneR_Min = red[0];
  *plTuneB_Min = blue[0];
  *plTuneR_Max = red[1];
  *plTuneB_Max = blue[1];
  mode.Restore();
  return sdkerr::kOk;
}

SDKErr CCameraCommandWhiteBalanceTune::Exec_SetWhiteBalanceTune() {
  WriteShifts(*this, kStillTune, lWBMode, tune1, tune2);
  return sdkerr::kOk;
}

SDKErr CCameraCommandWhiteBalanceTune::Exec_GetWhiteBalanceTune() {
  ReadShifts(*this, kStillTune, lWBMode, pTune1, pTune2);
  return sdkerr::kOk;
}

// Collects the current red and blue shift, first from the pending changes and then from the camera
// for whichever is missing. With red 3, blue 1, red 5 pending, the result is red 5 and blue 1, all
// three entries are gone, and the camera is not asked.
void CCameraCommandWhiteBalanceTune::FindDevPropValue(ZSDK_CameraHandle handle, params::PendingChanges& changes,
                                                      int& red, int& blue) {
  bool haveRed = false, haveBlue = false;
  // Runs forward without stopping, so a later entry overwrites an earlier one and the last value
  // wins.
  for (const auto& entry : changes) {
    if (entry.code == kRedShift) red = entry.value, haveRed = true;
    if (entry.code == kBlueShift) blue = entry.value, haveBlue = true;
  }
  // Removes every entry of both shifts, including the older duplicates, so that one report covers
  // them all. Going backwards keeps the indexes still to be visited valid.
  for (size_t i = changes.size(); i-- > 0;)
    if (changes[i].code == kRedShift || changes[i].code == kBlueShift)
      CCameraPropertyList::DeletePropData(changes, static_cast<unsigned>(i));
  long value = 0;
  if (!haveRed) {
    RaiseIf(GetIntParam(API_GET, handle, kRedShift, I16, &value));
    red = static_cast<int>(value);
  }
  if (!haveBlue) {
    RaiseIf(GetIntParam(API_GET, handle, kBlueShift, I16, &value));
    blue = static_cast<int>(value);
  }
}

SDKErr CCameraCommandWhiteBalanceTune::DevPropToApiParam(ZSDK_CameraHandle handle, params::PendingChanges& changes,
                                                         SDK_PROPERTY* record) {
  // The camera's mode is read here and not taken from the pending list; a pending mode change
  // stays there for its own report. The three values are stored once all reads have succeeded.
  return commands::Caught([&] {
    int red = 0, blue = 0;
    FindDevPropValue(handle, changes, red, blue);
    long mode = 0;
    RaiseIf(GetIntParam(API_GET, handle, kWBModeProperty, U16, &mode));
    record->value[0] = mode;
    record->value[1] = red;
    record->value[2] = blue;
  });
}

// ---- fine tune, movie ----

SDKErr CCameraCommandMovieWhiteBalanceTune::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == API_GET && (!plTune1 || !plTune2)) return sdkerr::kNullArgument;
  if (GetApiNumber() == API_CAP && (!plTuneR_Min || !plTuneB_Min || !plTuneR_Max || !plTuneB_Max))
    return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandMovieWhiteBalanceTune::CommandExec(CSDKAPI&, CPTPCommand&) {
  switch (GetApiNumber()) {
    case API_CAP: return Exec_CapMovieWhiteBalanceTune();
    case API_SET: return Exec_SetMovieWhiteBalanceTune();
    case API_GET: return Exec_GetMovieWhiteBalanceTune();
    default: return sdkerr::kInvalidOperation;
  }
}

SDKErr CCameraCommandMovieWhiteBalanceTune::Exec_CapMovieWhiteBalanceTune() {
  // As in the still class, the mode is switched for the duration of the queries.
  ModeSwitch mode(*this, kMovieWBModeProperty, lWBMode);
  long red[2] = {}, blue[2] = {}, count = 2;
  // Whatever went wrong inside a query, the caller sees kInvalidOperation. It is raised before the
  // caller's four values are written and before the mode is restored.
  if (QueryShiftRange(GetApiNumber(), GetCameraHandle(), kMovieRedShift, red, count) != 0)
    Raise(sdkerr::kInvalidOperation);
  if (QueryShiftRange(GetApiNumber(), GetCameraHandle(), kMovieBlueShift, blue, count) != 0)
    Raise(sdkerr::kInvalidOperation);
  *plTuneR_Min = red[0];
  *plTuneR_Max = red[1];
  *plTuneB_Min = blue[0];
  *plTuneB_Max = blue[1];
  mode.Restore();
  return sdkerr::kOk;
}

SDKErr CCameraCommandMovieWhiteBalanceTune::Exec_SetMovieWhiteBalanceTune() {
  WriteShifts(*this, kMovieTune, lWBMode, ltuneR, ltuneB);
  return sdkerr::kOk;
}

SDKErr CCameraCommandMovieWhiteBalanceTune::Exec_GetMovieWhiteBalanceTune() {
  ReadShifts(*this, kMovieTune, lWBMode, plTune1, plTune2);
  return sdkerr::kOk;
}

// ---- custom measuring area ----

CCameraCommandCustomWBArea::CCameraCommandCustomWBArea(int apiCode, ZSDK_CameraHandle handle)
    : CCameraCommandCustomWBArea(apiCode, handle, API_SET, API_GET, kWBModeProperty) {}

// Takes the api numbers and the mode property as arguments, so the same area code can work with
// another set of them; the two-argument constructor passes the still ones. The setter and the
// getter share one property and are prepared here once, before the Exec methods use them.
CCameraCommandCustomWBArea::CCameraCommandCustomWBArea(int apiCode, ZSDK_CameraHandle handle, int apiSet, int apiGet,
                                                       uint16_t modeProperty)
    : CCommand(apiCode, handle),
      m_AreaSetter(apiCode, handle, PROP_AREA, QLN_PTP_DATA_TYPE_STRING),
      m_AreaGetter(apiCode, handle, PROP_AREA, QLN_PTP_DATA_TYPE_STRING),
      m_ApiSet(apiSet),
      m_ApiGet(apiGet),
      m_ModeProperty(modeProperty) {
  m_AreaSetter.InitializeCommonAPI(nullptr);
  m_AreaGetter.InitializeCommonAPI(nullptr);
}

SDKErr CCameraCommandCustomWBArea::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == m_ApiGet && !pCustomInfoGet) return sdkerr::kNullArgument;
  if (GetApiNumber() == m_ApiSet && !pCustomInfoSet) return sdkerr::kNullArgument;
  // The slot is judged after the pointers, so a call with both mistakes reports kNullArgument.
  return IsCustomSlot(lWBMode) ? sdkerr::kOk : sdkerr::kOutOfRange;
}

SDKErr CCameraCommandCustomWBArea::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == m_ApiSet) return Exec_SetCustomWBArea();
  if (GetApiNumber() == m_ApiGet) return Exec_GetCustomWBArea();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandCustomWBArea::Exec_SetCustomWBArea() {
  // The text sent to the camera has no field for the slot, so the area applies to the mode the
  // camera is in. Without this check it could land in a different slot from the one the caller
  // named.
  RequireCurrentMode(*this, m_ModeProperty, lWBMode);
  char text[TEXT_SIZE];
  // This order is the layout of the property's text. Exec_GetCustomWBArea reads the fields back in
  // the same order, so the two must change together.
  const long fields[] = {pCustomInfoSet->lX, pCustomInfoSet->lY, pCustomInfoSet->lSize, pCustomInfoSet->lMode};
  WriteNumberText(fields, 4, text, sizeof text);
  m_AreaSetter.SetApiParam(text);
  RaiseIf(m_AreaSetter.SetParamFunc());
  return sdkerr::kOk;
}

SDKErr CCameraCommandCustomWBArea::Exec_GetCustomWBArea() {
  RequireCurrentMode(*this, m_ModeProperty, lWBMode);
  char text[TEXT_SIZE] = {};
  m_AreaGetter.GetApiParam(text, TEXT_SIZE);
  RaiseIf(m_AreaGetter.GetParamFunc());
  // Ends the text at the last byte even if the answer filled the whole buffer, so the parser
  // cannot run past it.
  text[TEXT_SIZE - 1] = '\0';
  long values[4] = {};
  // Parsed into local values first; a malformed text raises here and the caller's record keeps its
  // contents.
  RaiseIf(ReadNumberFields(text, values, 4));
  pCustomInfoGet->lX = values[0];
  pCustomInfoGet->lY = values[1];
  pCustomInfoGet->lSize = values[2];
  pCustomInfoGet->lMode = values[3];
  return sdkerr::kOk;
}

// ---- custom gains ----

SDKErr CCameraCommandCustomWBGain::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (!pGain || !pInfo) return sdkerr::kNullArgument;
  // The caller must set size in both records before the call, when reading as well as when
  // writing. A different size points to another record layout, and the field accesses further on
  // would then not fit it.
  if (pGain->size != static_cast<long>(sizeof(SDK_WB_GAIN)) || pInfo->size != static_cast<long>(sizeof(SDK_WB_INFO)))
    return sdkerr::kOutOfRange;
  return IsCustomSlot(lWBMode) ? sdkerr::kOk : sdkerr::kOutOfRange;
}

SDKErr CCameraCommandCustomWBGain::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  if (GetApiNumber() == m_ApiSet) return Exec_SetCustomWBGain(ptp);
  if (GetApiNumber() == m_ApiGet) return Exec_GetCustomWBGain(ptp);
  return sdkerr::kInvalidOperation;
}

// Reads the camera's four calibration gains into a record whose size field is already set. The
// getter passes the caller's pInfo, the setter a local record that it compares with the caller's.
void CCameraCommandCustomWBGain::GetWBInfo(CPTPCommand& ptp, void* info) {
  commands::RequireHandleData(*this);
  uint8_t data[DATA_SIZE_INFO] = {};
  size_t received = 0;
  RaiseIf(ReadDataset(*this, ptp, PROP_INFO, data, sizeof data, &received, COMMAND_TIMEOUT));
  // A short answer is refused as a whole, before the output record is cleared.
  if (received < sizeof data) Raise(sdkerr::kInternal);
  auto* out = static_cast<SDK_WB_INFO*>(info);
  // The size field belongs to the caller and is not part of the camera's data, so it is carried
  // over the clearing.
  const long size = out->size;
  std::memset(out, 0, sizeof *out);
  out->size = size;
  commands::DatasetReader cursor(data, received);
  uint32_t v[4] = {};
  for (uint32_t& x : v) cursor.u32(x);
  out->lGrGain3200 = v[0], out->lGbGain3200 = v[1], out->lGrGain6100 = v[2], out->lGbGain6100 = v[3];
}

// Fills pGain in the way GetWBInfo fills its record: a short answer is refused first, and size
// survives the clearing. The five numbers arrive in the order in which SetWBGain sends them.
void CCameraCommandCustomWBGain::GetWBGain(CPTPCommand& ptp) {
  commands::RequireHandleData(*this);
  uint8_t data[DATA_SIZE_GAIN] = {};
  size_t received = 0;
  RaiseIf(ReadDataset(*this, ptp, PROP_GAIN, data, sizeof data, &received, COMMAND_TIMEOUT));
  if (received < sizeof data) Raise(sdkerr::kInternal);
  const long size = pGain->size;
  std::memset(pGain, 0, sizeof *pGain);
  pGain->size = size;
  commands::DatasetReader cursor(data, received);
  uint32_t v[5] = {};
  for (uint32_t& x : v) cursor.u32(x);
  pGain->RGain = v[0], pGain->GGain = v[1], pGain->BGain = v[2], pGain->LightSourceRg = v[3];
  pGain->LightSourceBg = v[4];
}

void CCameraCommandCustomWBGain::SetWBGain(CPTPCommand& ptp, SDK_WB_GAIN* gain) {
  commands::RequireHandleData(*this);
  uint8_t data[DATA_SIZE_GAIN] = {};
  const long values[] = {gain->RGain, gain->GGain, gain->BGain, gain->LightSourceRg, gain->LightSourceBg};
  // Five 32-bit numbers back to back: RGain at byte 0, GGain at 4, BGain at 8, then the two
  // light-source values at 12 and 16. The cast keeps the low 32 bits, so -1 goes out as
  // 0xFFFFFFFF.
  for (size_t i = 0; i < 5; ++i) PutU32(data + 4 * i, static_cast<uint32_t>(values[i]));
  RaiseIf(WriteDataset(*this, ptp, PROP_GAIN, data, sizeof data, COMMAND_TIMEOUT));
}

SDKErr CCameraCommandCustomWBGain::Exec_GetCustomWBGain(CPTPCommand& ptp) {
  RequireCurrentMode(*this, m_ModeProperty, lWBMode);
  GetWBGain(ptp);
  // Runs second, so if this read fails the caller's pGain has already been replaced although the
  // command reports an error.
  GetWBInfo(ptp, pInfo);
  return sdkerr::kOk;
}

// Writes the caller's gains, adapted to this camera when needed. pInfo holds the calibration the
// gains belong to; it is compared with the calibration read from the connected camera. If they
// match, the gains go out unchanged, otherwise ConvertWBGain computes new ones.
SDKErr CCameraCommandCustomWBGain::Exec_SetCustomWBGain(CPTPCommand& ptp) {
  RequireCurrentMode(*this, m_ModeProperty, lWBMode);
  SDK_WB_INFO destination{static_cast<long>(sizeof(SDK_WB_INFO)), 0, 0, 0, 0};
  GetWBInfo(ptp, &destination);
  if (SameCalibration(*pInfo, destination)) {
    SetWBGain(ptp, pGain);
    return sdkerr::kOk;
  }
  // The conversion works on a separate record, so the caller's pGain stays as it was. If it fails,
  // the error is raised before anything is written to the camera.
  SDK_WB_GAIN converted{};
  RaiseIf(ConvertWBGain(*pGain, *pInfo, destination, converted));
  SetWBGain(ptp, &converted);
  return sdkerr::kOk;
}

// ---- movie presets ----

SDKErr CCameraCommandMovieWhiteBalancePreset::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API_SET ? Exec_SetMovieWhiteBalancePreset(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandMovieWhiteBalancePreset::Exec_SetMovieWhiteBalancePreset(CPTPCommand& ptp) {
  commands::RequireHandleData(*this);
  uint8_t data[PRESET_BYTE_SIZE] = {};
  // The order on the wire, two bytes each: command at 0, preset number at 2, CC at 4, colour
  // tuning at 6. CC comes before tuning here, while the preset list's texts put tuning first.
  const long values[] = {plCommand, plPresetNum, plCC, plColorTuning};
  for (size_t i = 0; i < 4; ++i) PutU16(data + 2 * i, static_cast<uint32_t>(values[i]));
  return WriteDataset(*this, ptp, PROP_PRESET, data, sizeof data, COMMAND_TIMEOUT);
}

SDKErr CCameraCommandMovieWhiteBalancePresetList::CheckParameter() {
  // The preset array counts only together with pCwb. If either is missing the call is a count
  // query, which is how ParseMoviePresetList treats it too, so no room is demanded for an array
  // that will not be filled.
  return plPresetNum ? CheckListRoom(plPresetNum, pCwb ? plPreset : nullptr) : sdkerr::kNullArgument;
}

SDKErr CCameraCommandMovieWhiteBalancePresetList::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API_GET ? Exec_GetMovieWhiteBalancePresetList(ptp) : sdkerr::kInvalidOperation;
}

// Reads the whole list into a buffer of the largest size and leaves the decoding to
// ParseMoviePresetList. A failed read is raised, a failed parse is returned.
SDKErr CCameraCommandMovieWhiteBalancePresetList::Exec_GetMovieWhiteBalancePresetList(CPTPCommand& ptp) {
  std::vector<uint8_t> buffer(MOVIEWHITEBALANCEPRESETLIST_BYTE_MAX_SIZE, 0);
  commands::RequireHandleData(*this);
  size_t received = 0;
  RaiseIf(ReadDataset(*this, ptp, PROP_PRESET_LIST, buffer.data(), buffer.size(), &received, COMMAND_TIMEOUT));
  // plPresetNum works both ways: it brings the room of the array and receives the number of
  // presets. With room 3 and 6 entries in the list it becomes 5 and the call gives
  // kInvalidOperation, so the caller learns how much room to provide.
  return ParseMoviePresetList(buffer.data(), received, pCwb, plPresetNum, plPreset);
}
