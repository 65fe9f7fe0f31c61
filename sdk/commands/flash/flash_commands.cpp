#include "flash/flash_commands.h"

#include "core/sdk_errors.h"
#include "exposure/property_steps.h"
#include "image/camera_state.h"
#include "params/drive_flash_params.h"

using NsSDK::Raise;
using NsSDK::RaiseIf;
using NsSDK::SDKErr;
using PC = CCommonAPI::PARAM_CONV;

const PC CCameraCommandFlashCommanderMode::COMMANDER_TABLE[4] = {
    {1, 1},
    {2, 2},
    {13, 3},
    {11, 4},
};

const PC CCameraCommandFlashCommanderMode::VOLUME_TABLE[19] = {
    {1, 19},
    {2, 18},
    {3, 17},
    {4, 16},
    {5, 15},
    {6, 14},
    {7, 13},
    {8, 12},
    {9, 11},
    {10, 10},
    {11, 9},
    {12, 8},
    {13, 7},
    {14, 6},
    {15, 5},
    {16, 4},
    {17, 3},
    {18, 2},
    {19, 1},
};

const PC CCameraCommandFlashCommanderMode::MANUAL_TABLE[8] = {
    {1, 1},
    {2, 2},
    {3, 3},
    {4, 4},
    {5, 5},
    {6, 6},
    {7, 7},
    {8, 8},
};

namespace {
constexpr QLN_PTP_DATA_TYPE U16 = QLN_PTP_DATA_TYPE_UINT16;

struct Group {
  uint16_t modeProperty, levelProperty;
};
constexpr Group kGroups[3] = {{0xD126, 0xD127}, {0xD128, 0xD129}, {0xD12A, 0xD12B}};

// The level table of a mode; mode 11 (TTL with level compensation) uses the volume table in every
// group, so a group-1 level in that mode is converted like the others rather than sent as is.
struct LevelTable {
  const PC* rows;
  int count;
};
LevelTable LevelTableOf(long mode) {
  using C = CCameraCommandFlashCommanderMode;
  if (mode == 2) return {C::MANUAL_TABLE, 8};
  if (mode == 1 || mode == 11) return {C::VOLUME_TABLE, 19};
  return {nullptr, 0};
}
}  // namespace

SDKErr CCameraCommandFlashCommanderMode::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == API_GET &&
      (!plMode1 || !plLevel1 || !plMode2 || !plLevel2 || !plMode3 || !plLevel3 || !plSetting4))
    return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandFlashCommanderMode::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) return Exec_SetFlashCommanderMode();
  if (GetApiNumber() == API_GET) return Exec_GetFlashCommanderMode();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandFlashCommanderMode::Exec_SetFlashCommanderMode() {
  commands::RequireHandleData(*this);
  const long modes[3] = {lMode1, lMode2, lMode3};
  const long levels[3] = {lLevel1, lLevel2, lLevel3};
  for (int g = 0; g < 3; ++g) {
    int deviceMode = 0;
    if (modes[g] != static_cast<int>(modes[g]) ||
        !GetDevValueFromParamConvTable(COMMANDER_TABLE, 4, static_cast<int>(modes[g]), deviceMode))
      return sdkerr::kOutOfRange;
    settings::WriteAndRecord(*this, kGroups[g].modeProperty, U16, deviceMode);
    if (modes[g] == MODE_OFF) continue;
    const LevelTable table = LevelTableOf(modes[g]);
    int deviceLevel = 0;
    if (!table.rows || levels[g] != static_cast<int>(levels[g]) ||
        !GetDevValueFromParamConvTable(table.rows, table.count, static_cast<int>(levels[g]), deviceLevel))
      return sdkerr::kOutOfRange;
    settings::WriteAndRecord(*this, kGroups[g].levelProperty, U16, deviceLevel);
  }
  settings::WriteAndRecord(*this, PROP_SETTING4, U16, lSetting4);
  return sdkerr::kOk;
}

SDKErr CCameraCommandFlashCommanderMode::Exec_GetFlashCommanderMode() {
  long* const modes[3] = {plMode1, plMode2, plMode3};
  long* const levels[3] = {plLevel1, plLevel2, plLevel3};
  for (int g = 0; g < 3; ++g) {
    long device = 0, mode = 0;
    GetDevicePropInt(kGroups[g].modeProperty, U16, &device);
    if (!GetApiValueFromParamConvTable(COMMANDER_TABLE, 4, device, &mode)) return sdkerr::kOutOfRange;
    *modes[g] = mode;
    if (mode == MODE_OFF) continue;
    GetDevicePropInt(kGroups[g].levelProperty, U16, &device);
    const LevelTable table = LevelTableOf(mode);
    long level = 0;
    if (!table.rows || !GetApiValueFromParamConvTable(table.rows, table.count, device, &level))
      return sdkerr::kOutOfRange;
    *levels[g] = level;
  }
  GetDevicePropInt(PROP_SETTING4, U16, plSetting4);
  return sdkerr::kOk;
}

// ---- repeating flash ----

SDKErr CCameraCommandFlashRepeatingMode::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  return GetApiNumber() == API_GET && (!plPower || !plCount || !plInterval) ? sdkerr::kNullArgument : sdkerr::kOk;
}

SDKErr CCameraCommandFlashRepeatingMode::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) return Exec_SetFlashRepeatingMode();
  if (GetApiNumber() == API_GET) return Exec_GetFlashRepeatingMode();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandFlashRepeatingMode::Exec_SetFlashRepeatingMode() {
  commands::RequireHandleData(*this);
  CCameraParamFlashRepeatVolume power(GetApiNumber(), GetCameraHandle());
  power.m_ApiValue = lPower;
  RaiseIf(power.InitializeCommonAPI(nullptr));
  RaiseIf(power.SetParamFunc());
  settings::WriteAndRecord(*this, PROP_COUNT, QLN_PTP_DATA_TYPE_UINT16, lCount);
  settings::WriteAndRecord(*this, PROP_INTERVAL, QLN_PTP_DATA_TYPE_UINT16, lInterval);
  return sdkerr::kOk;
}

SDKErr CCameraCommandFlashRepeatingMode::Exec_GetFlashRepeatingMode() {
  CCameraParamFlashRepeatVolume power(GetApiNumber(), GetCameraHandle());
  power.m_Destination = plPower;
  RaiseIf(power.InitializeCommonAPI(nullptr));
  RaiseIf(power.GetParamFunc());
  if (power.GetFunc_ReturnValue(0) != 0) return sdkerr::kInternal;
  GetDevicePropInt(PROP_COUNT, QLN_PTP_DATA_TYPE_UINT16, plCount);
  GetDevicePropInt(PROP_INTERVAL, QLN_PTP_DATA_TYPE_UINT16, plInterval);
  return sdkerr::kOk;
}
