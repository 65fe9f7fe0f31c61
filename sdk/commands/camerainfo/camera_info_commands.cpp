#include "camerainfo/camera_info_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/sdk_property.h"
#include "core/family_tables.h"
#include "core/platform_tools.h"
#include "core/sdk_errors.h"
#include "exposure/dataset_writer.h"
#include "exposure/group_conversion.h"
#include "exposure/property_steps.h"
#include "image/camera_state.h"
#include "image/caught.h"
#include "image/dataset_reader.h"
#include "media/text_fields.h"
#include "params/param_caps.h"

using NsSDK::Raise;
using NsSDK::RaiseIf;
using NsSDK::SDKErr;

namespace {
constexpr QLN_PTP_DATA_TYPE U32 = QLN_PTP_DATA_TYPE_UINT32;
constexpr QLN_PTP_DATA_TYPE U16 = QLN_PTP_DATA_TYPE_UINT16;

uint32_t U32At(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// The battery levels: fields 0-2 required, field 3 optional (0 without it).
SDKErr ReadBatteryLevels(int api, ZSDK_CameraHandle handle, char* text, unsigned size, long (&levels)[4]) {
  std::memset(text, 0, size);
  const SDKErr e = settings::GetStrParam(api, handle, CCameraCommandCheckBatteryInfo::PROP_LEVELS, text,
                                         static_cast<int>(size));
  if (e != 0) return e;
  const std::string_view view(text, strnlen(text, size));
  for (unsigned i = 0; i < 4; ++i) {
    const auto field = commands::NonEmptyField(view, ',', i);
    if (!field) {
      if (i < 3) return sdkerr::kOutOfRange;
      levels[i] = 0;
      continue;
    }
    levels[i] = commands::DecimalToUInt(*field);
  }
  return sdkerr::kOk;
}

void SplitBatteryStates(uint32_t states, long (&out)[4]) {
  for (int i = 0; i < 4; ++i) out[i] = (states >> (8 * i)) & 0xFF;
}
}  // namespace

// ---- folder-name suffix and folder list ----

int CCameraCommandFoldernameSuffix::StringToPtpBytes(const char* text, unsigned char* out) {
  const std::string encoded = settings::EncodePtpString(text);
  std::memcpy(out, encoded.data(), encoded.size());
  return static_cast<int>(encoded.size());
}

void CCameraCommandFoldernameSuffix::NameFromField(const uint8_t* field, char (&out)[6]) {
  std::memset(out, 0, sizeof out);
  const size_t units = std::min<size_t>(field[0], NAME_UNITS);
  for (size_t i = 0; i < units; ++i) out[i] = static_cast<char>(field[1 + 2 * i]);
}

SDKErr CCameraCommandFoldernameSuffix::CheckParameter() {
  switch (GetApiNumber()) {
    case API_SET:
      if (!pName) return sdkerr::kNullArgument;
      // Five characters fill the 13-byte field; a longer name would send a count past it.
      return strnlen(pName, NAME_UNITS) < NAME_UNITS ? sdkerr::kOk : sdkerr::kOutOfRange;
    case API_GET: return (pName && plFolderNum) ? sdkerr::kOk : sdkerr::kNullArgument;
    case API_LIST:
      if (!plFolderCount || !plCurrentIndex) return sdkerr::kNullArgument;
      return (pFolderInfo && *plFolderCount < 0) ? sdkerr::kOutOfRange
                                                 : sdkerr::kOk;  // with records, the count is their room
    default: return sdkerr::kOk;
  }
}

SDKErr CCameraCommandFoldernameSuffix::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  switch (GetApiNumber()) {
    case API_SET: return ExecSetFoldernameSuffix(ptp);
    case API_GET: return ExecGetFoldernameSuffix(ptp);
    case API_LIST: return ExecGetFoldernameList(ptp);
    default: return sdkerr::kInvalidOperation;
  }
}

SDKErr CCameraCommandFoldernameSuffix::ExecSetFoldernameSuffix(CPTPCommand& ptp) {
  uint8_t block[SUFFIX_BLOCK] = {};
  commands::RequireHandleData(*this);
  unsigned char work[1024] = {};
  StringToPtpBytes(pName, work);
  std::memcpy(block, work, NAME_FIELD);
  settings::PutU32(block + NAME_FIELD, static_cast<uint32_t>(lFolderNum));
  RaiseIf(settings::WriteDataset(*this, ptp, PROP_SUFFIX, block, sizeof block));
  return sdkerr::kOk;
}

SDKErr CCameraCommandFoldernameSuffix::ExecGetFoldernameSuffix(CPTPCommand& ptp) {
  uint8_t block[SUFFIX_BLOCK] = {};
  commands::RequireHandleData(*this);
  size_t received = 0;
  RaiseIf(settings::ReadDataset(*this, ptp, PROP_SUFFIX, block, sizeof block, &received));
  *plFolderNum = 0;
  char name[6];
  NameFromField(block, name);
  std::memcpy(pName, name, sizeof name);
  *plFolderNum = U32At(block + NAME_FIELD);
  return sdkerr::kOk;
}

SDKErr CCameraCommandFoldernameSuffix::ExecGetFoldernameList(CPTPCommand& ptp) {
  std::vector<uint8_t> block(LIST_BLOCK, 0);
  commands::RequireHandleData(*this);
  size_t received = 0;
  RaiseIf(settings::ReadDataset(*this, ptp, PROP_LIST, block.data(), block.size(), &received));
  commands::DatasetReader reader(block.data(), received);
  uint16_t count = 0, current = 0;
  const long room = *plFolderCount;
  *plFolderCount = 0;
  if (!reader.u16(count)) return sdkerr::kInternal;
  *plFolderCount = count;
  if (count < 1) return sdkerr::kOk;
  *plCurrentIndex = 0;
  if (!reader.u16(current)) return sdkerr::kInternal;
  *plCurrentIndex = current;
  if (!pFolderInfo) return sdkerr::kOk;
  // More folders than the caller made room for (the list grew after its count): nothing written.
  if (count > room) return sdkerr::kInvalidOperation;
  // Entries past the block or the bytes received do not exist.
  if (count > LIST_MAX || 4 + size_t{count} * LIST_ENTRY > received) return sdkerr::kInternal;
  for (size_t k = 0; k < count; ++k) {
    const uint8_t* entry = block.data() + 4 + k * LIST_ENTRY;
    _SDK_FOLDER_INFO& info = pFolderInfo[k];
    std::memset(&info, 0, sizeof info);
    NameFromField(entry, info.Foldername);
    info.FolderNum = U32At(entry + 13);
    info.MaxFrameNum = U32At(entry + 17);
    info.Status = U32At(entry + 21);
  }
  SetDevicePropInt(PROP_PRIORITY, QLN_PTP_DATA_TYPE_INT16, lPriorityIndex);
  return sdkerr::kOk;
}

// ---- copyright ----

char CCameraCommandCopyright::NULL_STRING[1] = {'\0'};

CCameraCommandCopyright::CCameraCommandCopyright(int apiCode, ZSDK_CameraHandle handle)
    : CCommand(apiCode, handle),
      m_Setter1(apiCode, handle, 0xD215, QLN_PTP_DATA_TYPE_STRING),
      m_Setter2(apiCode, handle, 0xD216, QLN_PTP_DATA_TYPE_STRING),
      m_Getter1(apiCode, handle, 0xD215, QLN_PTP_DATA_TYPE_STRING),
      m_Getter2(apiCode, handle, 0xD216, QLN_PTP_DATA_TYPE_STRING) {
  m_Setter1.InitializeCommonAPI(nullptr);
  m_Setter2.InitializeCommonAPI(nullptr);
  m_Getter1.InitializeCommonAPI(nullptr);
  m_Getter2.InitializeCommonAPI(nullptr);
}

void CCameraCommandCopyright::SetTexts(char* text1, char* text2) {
  m_Text1 = text1;
  m_Text2 = text2;
}

void CCameraCommandCopyright::SetBuffers(char* buffer1, char* buffer2) {
  m_Getter1.GetApiParam(buffer1, BUFFER_SIZE);
  m_Getter2.GetApiParam(buffer2, BUFFER_SIZE);
}

SDKErr CCameraCommandCopyright::CheckString(char* text) {
  if (!GetPlatformDependent()) return sdkerr::kBadState;
  return strnlen(text, COPYRIGHT_LENGTH_MAX + 1) > COPYRIGHT_LENGTH_MAX ? sdkerr::kOutOfRange : sdkerr::kOk;
}

SDKErr CCameraCommandCopyright::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0 || GetApiNumber() != API_SET) return e;
  if (!m_Text1) m_Text1 = NULL_STRING;
  SDKErr c = CheckString(m_Text1);
  if (c != 0) return c;
  if (!m_Text2) m_Text2 = NULL_STRING;
  c = CheckString(m_Text2);
  if (c != 0) return c;
  m_Setter1.SetApiParam(m_Text1);
  m_Setter2.SetApiParam(m_Text2);
  return sdkerr::kOk;
}

SDKErr CCameraCommandCopyright::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) return Exec_SetCopyright();
  if (GetApiNumber() == API_GET) return Exec_GetCopyright();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandCopyright::Exec_SetCopyright() {
  RaiseIf(m_Setter1.SetParamFunc());
  RaiseIf(m_Setter2.SetParamFunc());
  return sdkerr::kOk;
}

SDKErr CCameraCommandCopyright::Exec_GetCopyright() {
  RaiseIf(m_Getter1.GetParamFunc());
  RaiseIf(m_Getter2.GetParamFunc());
  return sdkerr::kOk;
}

// ---- time difference ----

namespace {
constexpr settings::GroupMember kTimeDifference[] = {
    {CCameraCommandTimeDifference::PROP_HOURS, QLN_PTP_DATA_TYPE_INT16},
    {CCameraCommandTimeDifference::PROP_MINUTES, QLN_PTP_DATA_TYPE_UINT16},
};
}  // namespace

SDKErr CCameraCommandTimeDifference::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  return GetApiNumber() == API_GET && (!plHours || !plMinutes) ? sdkerr::kNullArgument : sdkerr::kOk;
}

SDKErr CCameraCommandTimeDifference::CommandExec(CSDKAPI&, CPTPCommand&) {
  switch (GetApiNumber()) {
    case API_SET: return Exec_SetTimeDifference();
    case API_GET: return Exec_GetTimeDifference();
    case API_CAP:
      return core::Family().older.plainTimeDifference ? sdkerr::kInvalidOperation : Exec_CapTimeDifference();
    default: return sdkerr::kInvalidOperation;
  }
}

// The reference clears the minutes first; the older families write the two values alone.
SDKErr CCameraCommandTimeDifference::Exec_SetTimeDifference() {
  if (!core::Family().older.plainTimeDifference)
    settings::WriteAndRecord(*this, PROP_MINUTES, QLN_PTP_DATA_TYPE_UINT16, 0);
  settings::WriteAndRecord(*this, PROP_HOURS, QLN_PTP_DATA_TYPE_INT16, lHours);
  settings::WriteAndRecord(*this, PROP_MINUTES, QLN_PTP_DATA_TYPE_UINT16, lMinutes);
  return sdkerr::kOk;
}

SDKErr CCameraCommandTimeDifference::Exec_GetTimeDifference() {
  GetDevicePropInt(PROP_HOURS, QLN_PTP_DATA_TYPE_INT16, plHours);
  GetDevicePropInt(PROP_MINUTES, QLN_PTP_DATA_TYPE_UINT16, plMinutes);
  return sdkerr::kOk;
}

namespace {
class RangeAwareCaps : public CParamForGetCapsInt {
 public:
  RangeAwareCaps(int api, ZSDK_CameraHandle handle, uint16_t code, QLN_PTP_DATA_TYPE type)
      : CParam(api, handle, code, type), CParamForGetCapsInt(api, handle, code, type) {}
  bool IsRange() const { return m_Form == QLN_PTP_FORM_RANGE; }
};
}  // namespace

SDKErr CCameraCommandTimeDifference::Exec_CapTimeDifference() {
  long scratch = 0;
  RangeAwareCaps hours(GetApiNumber(), GetCameraHandle(), PROP_HOURS, QLN_PTP_DATA_TYPE_INT16);
  hours.GetApiCapsBuffer(nullptr, &scratch);
  if (hours.InitializeCommonAPI(nullptr) != 0) return sdkerr::kInvalidOperation;
  if (commands::Caught([&] { RaiseIf(hours.GetCapsFunc()); }) != 0) return sdkerr::kInvalidOperation;
  if (hours.GetCapsFunc_ReturnValue(0) == 0 && hours.IsRange() && plHourCount)
    hours.ConvertToEnum(plHourCount, plHourList);
  CParamForGetCapsInt minutes(GetApiNumber(), GetCameraHandle(), PROP_MINUTES, QLN_PTP_DATA_TYPE_UINT16);
  minutes.GetApiCapsBuffer(plMinuteList, plMinuteCount);
  if (minutes.InitializeCommonAPI(nullptr) != 0) return sdkerr::kInvalidOperation;
  if (commands::Caught([&] { RaiseIf(minutes.GetCapsFunc()); }) != 0) return sdkerr::kInvalidOperation;
  return minutes.GetCapsFunc_ReturnValue(0) == 0 ? sdkerr::kOk : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandTimeDifference::DevPropToApiParam(ZSDK_CameraHandle handle, params::PendingChanges& changes,
                                                       SDK_PROPERTY* record) {
  long values[2] = {};
  const SDKErr e = settings::ConvertGroup(handle, changes, {0x1035, kTimeDifference}, values);
  if (e != 0) return e;
  record->value[0] = values[0];
  record->value[1] = values[1];
  return sdkerr::kOk;
}

// ---- PROM data ----

CCameraCommandPROMData::CCameraCommandPROMData(int apiCode, ZSDK_CameraHandle handle)
    : CCommand(apiCode, handle),
      m_WindowSetter(apiCode, handle, PROP_WINDOW, QLN_PTP_DATA_TYPE_STRING),
      m_DataSetter(apiCode, handle, PROP_DATA, QLN_PTP_DATA_TYPE_STRING),
      m_DataGetter(apiCode, handle, PROP_DATA, QLN_PTP_DATA_TYPE_STRING) {
  m_WindowSetter.InitializeCommonAPI(nullptr);
  m_DataSetter.InitializeCommonAPI(nullptr);
  m_DataGetter.InitializeCommonAPI(nullptr);
}

SDKErr CCameraCommandPROMData::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (!pData) return sdkerr::kNullArgument;
  // The window text must fit its 256 bytes: the size is bounded here as well as in the wrappers.
  return (lSize < 1 || lSize > SIZE_MAX_BYTES) ? sdkerr::kOutOfRange : sdkerr::kOk;
}

SDKErr CCameraCommandPROMData::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) return Exec_SetPROMData();
  if (GetApiNumber() == API_GET) return Exec_GetPROMData();
  return sdkerr::kInvalidOperation;
}

namespace {
std::string WindowHeader(long offset, long size) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%08x,0x%02x,", static_cast<unsigned>(offset), static_cast<unsigned>(size));
  return text;
}
}  // namespace

SDKErr CCameraCommandPROMData::Exec_SetPROMData() {
  std::string text = WindowHeader(lOffset, lSize);
  m_WindowSetter.SetApiParam(text.data());
  RaiseIf(m_WindowSetter.SetParamFunc());
  for (long i = 0; i < lSize; ++i) {
    char piece[8];
    std::snprintf(piece, sizeof piece, "0x%02x,", pData[i]);
    text += piece;
  }
  m_DataSetter.SetApiParam(text.data());
  RaiseIf(m_DataSetter.SetParamFunc());
  return sdkerr::kOk;
}

SDKErr CCameraCommandPROMData::Exec_GetPROMData() {
  std::string header = WindowHeader(lOffset, lSize);
  m_WindowSetter.SetApiParam(header.data());
  RaiseIf(m_WindowSetter.SetParamFunc());
  char text[256] = {};
  m_DataGetter.GetApiParam(text, sizeof text);
  RaiseIf(m_DataGetter.GetParamFunc());
  text[sizeof text - 1] = '\0';
  const std::string_view view(text);
  for (long i = 0; i < lSize; ++i) {
    const auto field = commands::NonEmptyField(view, ',', static_cast<unsigned>(i + 2));
    if (!field) return sdkerr::kOutOfRange;
    pData[i] = static_cast<unsigned char>(std::strtol(std::string(*field).c_str(), nullptr, 0) & 0xFF);
  }
  return sdkerr::kOk;
}

// ---- battery ----

namespace {
// The body and grip states of the family with two batteries: the low bytes of a 16-bit 0xD36A.
constexpr int32_t kTwoBatteries = 2;
bool TwoBatteries() { return core::Family().older.batteryValues == kTwoBatteries; }
}  // namespace

SDKErr CCameraCommandCheckBatteryInfo::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  const size_t outputs = TwoBatteries() ? 2 : std::size(pOut);
  for (size_t i = 0; i < outputs; ++i)
    if (!pOut[i]) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandCheckBatteryInfo::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (TwoBatteries()) {
    long states = 0;
    const SDKErr e = settings::GetIntParam(GetApiNumber(), GetCameraHandle(), PROP_STATES, U16, &states);
    *pOut[0] = e == 0 ? states & 0xFF : 0;
    *pOut[1] = e == 0 ? (states >> 8) & 0xFF : 0;
    return e;
  }
  long states = 0, bytes[4] = {}, levels[4] = {};
  SDKErr e = settings::GetIntParam(GetApiNumber(), GetCameraHandle(), PROP_STATES, U32, &states);
  if (e == 0) {
    SplitBatteryStates(static_cast<uint32_t>(states), bytes);
    m_TextSize = sizeof m_Text;
    e = ReadBatteryLevels(GetApiNumber(), GetCameraHandle(), m_Text, m_TextSize, levels);
  }
  if (e != 0) {
    for (long* p : pOut) *p = 0;
    return e;
  }
  *pOut[0] = bytes[0], *pOut[1] = bytes[1], *pOut[2] = bytes[2], *pOut[6] = bytes[3];
  *pOut[3] = levels[0], *pOut[4] = levels[1], *pOut[5] = levels[2], *pOut[7] = levels[3];
  return sdkerr::kOk;
}

SDKErr CCameraCommandCheckBatteryInfo::DevPropToApiParam(ZSDK_CameraHandle handle, params::PendingChanges& changes,
                                                         SDK_PROPERTY* record) {
  const int32_t values = core::Family().older.batteryValues;
  if (values == kTwoBatteries) return TwoBatteriesToApiParam(handle, changes, record);
  static constexpr settings::GroupMember members[] = {{PROP_STATES, U32}};
  long states = 0;
  // The reference reports the oldest pending state; the older families the newest (an older one
  // is stale), and both take every pending state out.
  SDKErr e = values == 0 ? settings::ConvertGroup(handle, changes, {API_CODE, members, false}, &states)
                         : TakeNewestState(handle, changes, &states);
  if (e != 0) return e;
  long bytes[4] = {}, levels[4] = {};
  SplitBatteryStates(static_cast<uint32_t>(states), bytes);
  char text[256];
  e = ReadBatteryLevels(API_CODE, handle, text, sizeof text, levels);
  if (e != 0) return e;
  const long slots[8] = {bytes[0], bytes[1], bytes[2], levels[0], levels[1], levels[2], bytes[3], levels[3]};
  for (int i = 0; i < (values == 0 ? 8 : 6); ++i) record->value[i] = slots[i];
  return sdkerr::kOk;
}

SDKErr CCameraCommandCheckBatteryInfo::TakeNewestState(ZSDK_CameraHandle handle, params::PendingChanges& changes,
                                                       long* states) {
  bool found = false;
  for (size_t i = changes.size(); i-- > 0;) {
    if (changes[i].code != PROP_STATES) continue;
    if (!found) *states = changes[i].value, found = true;
    CCameraPropertyList::DeletePropData(changes, static_cast<unsigned>(i));
  }
  return found ? sdkerr::kOk : settings::GetIntParam(API_CODE, handle, PROP_STATES, U32, states);
}

// Two batteries: the newest pending state is taken out (else the camera's is read), and its low
// two bytes are the body's and the grip's.
SDKErr CCameraCommandCheckBatteryInfo::TwoBatteriesToApiParam(ZSDK_CameraHandle handle,
                                                              params::PendingChanges& changes, SDK_PROPERTY* record) {
  long states = 0;
  bool found = false;
  for (size_t i = changes.size(); i-- > 0 && !found;) {
    if (changes[i].code != PROP_STATES) continue;
    states = changes[i].value, found = true;
    CCameraPropertyList::DeletePropData(changes, static_cast<unsigned>(i));
  }
  if (!found)
    if (const SDKErr e = settings::GetIntParam(API_CODE, handle, PROP_STATES, U16, &states); e != 0) return e;
  record->value[0] = states & 0xFF;
  record->value[1] = (states >> 8) & 0xFF;
  return sdkerr::kOk;
}

// ---- shutter counters ----

SDKErr CCameraCommandGetShutterCount::CheckParameter() {
  if (!GetPlatformDependent()) return sdkerr::kInvalidOperation;
  return (pShutterCount && pTotalShutterCount && pExchangeCount) ? sdkerr::kOk : sdkerr::kNullArgument;
}

SDKErr CCameraCommandGetShutterCount::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_COUNT) GetDevicePropInt(PROP_SHUTTER, U32, pShutterCount);
  if (GetApiNumber() == API_COUNT_EX) GetDevicePropInt(PROP_SHUTTER_EX, U32, pShutterCount);
  GetDevicePropInt(PROP_TOTAL, U32, pTotalShutterCount);
  GetDevicePropInt(PROP_EXCHANGE, U32, pExchangeCount);
  return sdkerr::kOk;
}

SDKErr CCameraCommandGetShutterCount::DevPropToApiParam(ZSDK_CameraHandle handle, params::PendingChanges& changes,
                                                        SDK_PROPERTY* record) {
  for (size_t i = changes.size(); i-- > 0;) {
    const uint16_t c = changes[i].code;
    if (c == PROP_SHUTTER || c == PROP_EXCHANGE || c == PROP_TOTAL || c == PROP_SHUTTER_EX)
      CCameraPropertyList::DeletePropData(changes, static_cast<unsigned>(i));
  }
  // A record of the extended counter carries the extended count, as SDK_GetShutterCountEx does.
  const uint16_t first = record->apiCode == API_COUNT_EX ? PROP_SHUTTER_EX : PROP_SHUTTER;
  const uint16_t codes[3] = {first, PROP_TOTAL, PROP_EXCHANGE};
  // The record is packed: its values are read into an aligned long, then stored.
  for (int i = 0; i < 3; ++i) {
    long value = record->value[i];
    const SDKErr e = settings::GetIntParam(API_COUNT, handle, codes[i], U32, &value);
    if (e != 0) return e;
    record->value[i] = value;
  }
  return sdkerr::kOk;
}
