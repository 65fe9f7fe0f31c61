#include "focus/focus_limiter.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/family_tables.h"
#include "core/sdk_errors.h"
#include "exposure/number_texts.h"
#include "exposure/property_steps.h"
#include "image/camera_state.h"
#include "params/caps_convention.h"

using NsSDK::Raise;
using NsSDK::RaiseIf;
using NsSDK::SDKErr;

namespace settings {

void AppendDistinct(std::vector<long>& list, long value, size_t capacity) {
  for (long v : list)
    if (v == value) return;
  if (list.size() < capacity) list.push_back(value);
}

}  // namespace settings

// ---- limiter positions, modes and indicator ----

CCameraCommandFocusLimiter::CCameraCommandFocusLimiter(int apiCode, ZSDK_CameraHandle handle, uint16_t propertyCode)
    : CCommand(apiCode, handle),
      m_Setter(apiCode, handle, propertyCode, QLN_PTP_DATA_TYPE_STRING),
      m_Getter(apiCode, handle, propertyCode, QLN_PTP_DATA_TYPE_STRING),
      m_Caps(apiCode, handle, propertyCode, QLN_PTP_DATA_TYPE_STRING) {
  m_Setter.InitializeCommonAPI(nullptr);
  m_Getter.InitializeCommonAPI(nullptr);
  m_Caps.InitializeCommonAPI(nullptr);
}

SDKErr CCameraCommandFocusLimiter::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == API_CAP && (!plPosNum || !plModeNum)) return sdkerr::kNullArgument;
  if (GetApiNumber() == API_GET && !pFocusLimiterIndicator) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandFocusLimiter::CommandExec(CSDKAPI&, CPTPCommand&) {
  switch (GetApiNumber()) {
    case API_CAP:
      switch (core::Family().older.limiterCaps) {
        case core::LimiterCaps::DistinctValues: return Exec_CapFocusLimiter();
        case core::LimiterCaps::OnePerString: return Exec_CapFocusLimiterPerString();
        case core::LimiterCaps::None: return sdkerr::kInvalidOperation;
      }
      return sdkerr::kInvalidOperation;
    case API_SET: return Exec_SetFocusLimiter();
    case API_GET: return Exec_GetFocusLimiter();
    default: return sdkerr::kInvalidOperation;
  }
}

SDKErr CCameraCommandFocusLimiter::Exec_SetFocusLimiter() {
  char text[TEXT_SIZE];
  const long fields[] = {lFocusLimiterPos, lMode};
  settings::WriteNumberText(fields, 2, text, sizeof text);
  m_Setter.SetApiParam(text);
  RaiseIf(m_Setter.SetParamFunc());
  return sdkerr::kOk;
}

SDKErr CCameraCommandFocusLimiter::Exec_GetFocusLimiter() {
  char text[TEXT_SIZE] = {};
  m_Getter.GetApiParam(text, TEXT_SIZE);
  RaiseIf(m_Getter.GetParamFunc());
  text[TEXT_SIZE - 1] = '\0';
  return settings::ReadNumberFields(text, pFocusLimiterIndicator, core::Family().focusLimiterIndicatorFields);
}

namespace {

// One described string "position,mode": the leading decimal number of each field, 0 without one;
// a string without a comma has no mode.
struct LimiterEntry {
  long position = 0;
  std::optional<long> mode;
};

long LeadingNumber(std::string_view field) { return std::strtol(std::string(field).c_str(), nullptr, 10); }

LimiterEntry ParseLimiterEntry(std::string_view text) {
  const size_t comma = text.find(',');
  LimiterEntry entry{LeadingNumber(text.substr(0, comma)), std::nullopt};
  if (comma != std::string_view::npos) {
    const std::string_view rest = text.substr(comma + 1);
    entry.mode = LeadingNumber(rest.substr(0, rest.find(',')));
  }
  return entry;
}

}  // namespace

std::vector<std::string> CCameraCommandFocusLimiter::ReadDescribedTexts(long room) {
  auto block = std::make_unique<char[]>(params::kCapsStrBufferSize);
  std::memset(block.get(), 0, params::kCapsStrBufferSize);
  char* values[1] = {block.get()};
  long count = room;
  m_Caps.GetApiCapsBuffer(values, &count);
  RaiseIf(m_Caps.GetCapsFunc());
  if (m_Caps.GetCapsFunc_ReturnValue(0) != 0) Raise(sdkerr::kInvalidOperation);
  const long entries = std::min<long>(std::max<long>(count, 0), params::kCapsStrCapacity);
  std::vector<std::string> texts;
  for (long i = 0; i < entries; ++i) {
    const char* entry = block.get() + i * params::kCapsStrEntrySize;
    texts.emplace_back(entry, strnlen(entry, params::kCapsStrEntrySize));
  }
  return texts;
}

void CCameraCommandFocusLimiter::DeliverCaps(const std::vector<long>& positions, const std::vector<long>& modes) {
  if (plFocusLimitterPos && plMode) {
    std::copy(positions.begin(), positions.end(), plFocusLimitterPos);
    std::copy(modes.begin(), modes.end(), plMode);
  }
  *plPosNum = static_cast<long>(positions.size());
  *plModeNum = static_cast<long>(modes.size());
}

// The distinct positions and the distinct modes; an entry without a mode adds none.
SDKErr CCameraCommandFocusLimiter::Exec_CapFocusLimiter() {
  std::vector<long> positions, modes;
  for (const std::string& text : ReadDescribedTexts(LIST_MAX)) {
    const LimiterEntry entry = ParseLimiterEntry(text);
    settings::AppendDistinct(positions, entry.position, LIST_MAX);
    if (entry.mode) settings::AppendDistinct(modes, *entry.mode, LIST_MAX);
  }
  DeliverCaps(positions, modes);
  return sdkerr::kOk;
}

// One position and one mode for each string the camera describes, in its order (the callers'
// lists have room for the 100 strings a description holds); a string without its mode field is a
// bad value (4).
SDKErr CCameraCommandFocusLimiter::Exec_CapFocusLimiterPerString() {
  std::vector<long> positions, modes;
  for (const std::string& text : ReadDescribedTexts(params::kCapsStrCapacity)) {
    const LimiterEntry entry = ParseLimiterEntry(text);
    if (!entry.mode) return sdkerr::kOutOfRange;
    positions.push_back(entry.position);
    modes.push_back(*entry.mode);
  }
  DeliverCaps(positions, modes);
  return sdkerr::kOk;
}

// ---- limiter range ----

SDKErr CCameraCommandFocusLimiterRange::CheckParameter() {
  return plNum ? settings::CheckListRoom(plNum, pFocusLimiter) : sdkerr::kNullArgument;
}

SDKErr CCameraCommandFocusLimiterRange::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API_GET ? ExecGetFocusLimiterRange(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandFocusLimiterRange::ExecGetFocusLimiterRange(CPTPCommand& ptp) {
  std::vector<uint8_t> buffer(FOCUSLIMITERRANGE_BYTE_MAX_SIZE, 0);
  commands::RequireHandleData(*this);
  size_t received = 0;
  RaiseIf(settings::ReadDataset(*this, ptp, PROP_RANGE, buffer.data(), buffer.size(), &received, COMMAND_TIMEOUT));
  return settings::ReadNumberTextList(buffer.data(), received, 2, plNum, pFocusLimiter);
}
