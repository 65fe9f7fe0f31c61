#include "frameguide/frame_commands.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/sdk_errors.h"
#include "exposure/dataset_writer.h"
#include "exposure/number_texts.h"
#include "exposure/property_steps.h"
#include "image/camera_state.h"

using NsSDK::RaiseIf;
using NsSDK::SDKErr;

namespace settings {

namespace {
template <class Out>
SDKErr ReadText(CParamForGetStr& getter, Out out, unsigned n) {
  char text[256] = {};
  getter.GetApiParam(text, sizeof text);
  RaiseIf(getter.GetParamFunc());
  text[sizeof text - 1] = '\0';
  return ReadNumberFields(text, out, n);
}

bool Digits(const char* s, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// "WW.hh" at s: whole and hundredths.
bool ReadFixed(const char* s, long& value) {
  if (!Digits(s, 2) || s[2] != '.' || !Digits(s + 3, 2)) return false;
  value = ((s[0] - '0') * 10 + (s[1] - '0')) * 100 + (s[3] - '0') * 10 + (s[4] - '0');
  return true;
}
}  // namespace

SDKErr ReadNumberTextProperty(CParamForGetStr& getter, long* const* outs, unsigned n) { return ReadText(getter, outs, n); }
SDKErr ReadNumberTextProperty(CParamForGetStr& getter, long* out, unsigned n) { return ReadText(getter, out, n); }

bool FormatCustomFrame(long vertical, long horizontal, char (&out)[12]) {
  std::memset(out, 0, sizeof out);
  if (vertical < 0 || vertical > 9999 || horizontal < 0 || horizontal > 9999) return false;
  std::snprintf(out, sizeof out, "%02d.%02d:%02d.%02d", static_cast<int>(vertical / 100),
                static_cast<int>(vertical % 100), static_cast<int>(horizontal / 100),
                static_cast<int>(horizontal % 100));
  return true;
}

bool ParseCustomFrame(const char* text, long& vertical, long& horizontal) {
  if (strnlen(text, 12) < 11 || text[5] != ':') return false;
  long v = 0, h = 0;
  if (!ReadFixed(text, v) || !ReadFixed(text + 6, h)) return false;
  vertical = v;
  horizontal = h;
  return true;
}

}  // namespace settings

// ---- faces ----

SDKErr CCameraCommandFaceFrame::CheckParameter() {
  if (GetApiNumber() == API_GET && (!plNum || !pFrameInfoGet)) return sdkerr::kNullArgument;
  if (GetApiNumber() == API_GET) return settings::CheckListRoom(plNum, pFrameInfoGet);
  if (GetApiNumber() == API_SET && !pFrameInfoSet) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandFaceFrame::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  if (GetApiNumber() == API_GET) return ExecGetDetectedFaceFrame(ptp);
  if (GetApiNumber() == API_SET) return ExecSetDetectedFaceFrame(ptp);
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandFaceFrame::ExecGetDetectedFaceFrame(CPTPCommand& ptp) {
  std::vector<uint8_t> buffer(FACEINFO_BYTE_MAX_SIZE, 0);
  commands::RequireHandleData(*this);
  size_t received = 0;
  RaiseIf(settings::ReadDataset(*this, ptp, PROP_FACES, buffer.data(), buffer.size(), &received, COMMAND_TIMEOUT));
  return settings::ReadNumberTextList(buffer.data(), received, FACE_FIELDS, plNum, &pFrameInfoGet->lID);
}

SDKErr CCameraCommandFaceFrame::ExecSetDetectedFaceFrame(CPTPCommand& ptp) {
  std::vector<uint8_t> buffer(FACEINFO_BYTE_MAX_SIZE, 0);
  commands::RequireHandleData(*this);
  const SDK_FaceFrameInfo face = *pFrameInfoSet;
  char text[256];
  if (!settings::WriteNumberText(&face.lID, FACE_FIELDS, text, sizeof text)) return sdkerr::kOutOfRange;
  settings::PutU16(buffer.data(), 1);
  const std::string encoded = settings::EncodePtpString(text);
  std::memcpy(buffer.data() + 2, encoded.data(), encoded.size());
  return settings::WriteDataset(*this, ptp, PROP_FACES, buffer.data(), buffer.size(), COMMAND_TIMEOUT);
}

// ---- tracking-AF frame and crop area ----

CCameraCommandNumberTextInfo::CCameraCommandNumberTextInfo(int apiCode, ZSDK_CameraHandle handle,
                                                           uint16_t propertyCode, int apiGet, unsigned fields,
                                                           bool checkAnyCode)
    : CCommand(apiCode, handle),
      m_Getter(apiCode, handle, propertyCode, QLN_PTP_DATA_TYPE_STRING),
      m_ApiGet(apiGet),
      m_Fields(fields),
      m_CheckAnyCode(checkAnyCode) {
  m_Getter.InitializeCommonAPI(nullptr);
}

SDKErr CCameraCommandNumberTextInfo::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if ((m_CheckAnyCode || GetApiNumber() == m_ApiGet) && !pFrameInfo) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandNumberTextInfo::CommandExec(CSDKAPI&, CPTPCommand&) {
  return GetApiNumber() == m_ApiGet ? ReadFields() : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandNumberTextInfo::ReadFields() {
  return settings::ReadNumberTextProperty(m_Getter, pFrameInfo, m_Fields);
}

// ---- guide grid ----

CCameraCommandGuideGridInfo::CCameraCommandGuideGridInfo(int apiCode, ZSDK_CameraHandle handle,
                                                         uint16_t propertyCode)
    : CCommand(apiCode, handle),
      m_Setter(apiCode, handle, propertyCode, QLN_PTP_DATA_TYPE_STRING),
      m_Getter(apiCode, handle, propertyCode, QLN_PTP_DATA_TYPE_STRING) {
  m_Setter.InitializeCommonAPI(nullptr);
  m_Getter.InitializeCommonAPI(nullptr);
}

SDKErr CCameraCommandGuideGridInfo::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  return pGridInfo ? sdkerr::kOk : sdkerr::kNullArgument;
}

SDKErr CCameraCommandGuideGridInfo::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) return Exec_SetGuideGridInfo();
  if (GetApiNumber() == API_GET) return Exec_GetGuideGridInfo();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandGuideGridInfo::Exec_SetGuideGridInfo() {
  char text[TEXT_SIZE];
  settings::WriteNumberText(pGridInfo->value, 14, text, sizeof text);
  m_Setter.SetApiParam(text);
  RaiseIf(m_Setter.SetParamFunc());
  return sdkerr::kOk;
}

SDKErr CCameraCommandGuideGridInfo::Exec_GetGuideGridInfo() {
  return settings::ReadNumberTextProperty(m_Getter, pGridInfo->value, 14);
}

// ---- movie frame guides ----

SDKErr CCameraCommandMovieFrameGuideInfo::CheckParameter() {
  if (GetApiNumber() != API_GET) return sdkerr::kOk;
  return plNum ? settings::CheckListRoom(plNum, pGuideInfo) : sdkerr::kNullArgument;
}

SDKErr CCameraCommandMovieFrameGuideInfo::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API_GET ? ExecGetMovieFrameGuideInfo(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandMovieFrameGuideInfo::ExecGetMovieFrameGuideInfo(CPTPCommand& ptp) {
  std::vector<uint8_t> buffer(MOVIEFRAMEGUIDEINFO_BYTE_MAX_SIZE, 0);
  commands::RequireHandleData(*this);
  size_t received = 0;
  RaiseIf(settings::ReadDataset(*this, ptp, PROP_GUIDES, buffer.data(), buffer.size(), &received, COMMAND_TIMEOUT));
  return settings::ReadNumberTextList(buffer.data(), received, 10, plNum,
                                      pGuideInfo ? &pGuideInfo->lFrameHomePosition1 : nullptr);
}

// ---- custom movie frame ----

CCameraCommandMovieFrameGuideCustom::CCameraCommandMovieFrameGuideCustom(int apiCode, ZSDK_CameraHandle handle)
    : CCommand(apiCode, handle),
      m_Setter(apiCode, handle, PROP_CUSTOM, QLN_PTP_DATA_TYPE_STRING),
      m_Getter(apiCode, handle, PROP_CUSTOM, QLN_PTP_DATA_TYPE_STRING) {
  m_Setter.InitializeCommonAPI(nullptr);
  m_Getter.InitializeCommonAPI(nullptr);
}

void CCameraCommandMovieFrameGuideCustom::GetApiParam(long* vertical, long* horizontal) {
  plVerticalFrame = vertical;
  plHorizontalFrame = horizontal;
}

SDKErr CCameraCommandMovieFrameGuideCustom::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == API_GET && (!plHorizontalFrame || !plVerticalFrame)) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandMovieFrameGuideCustom::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  commands::RequireHandleData(*this);
  if (GetApiNumber() == API_SET) return Exec_SetMovieFrameGuideCustom(ptp);
  if (GetApiNumber() == API_GET) return Exec_GetMovieFrameGuideCustom(ptp);
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandMovieFrameGuideCustom::Exec_SetMovieFrameGuideCustom(CPTPCommand&) {
  char text[LENGTH_MAX + 1];
  // The text has room for 0..9999 hundredths only; other values cannot be sent.
  if (!settings::FormatCustomFrame(lVerticalFrame, lHorizontalFrame, text)) return sdkerr::kOutOfRange;
  m_Setter.SetApiParam(text);
  RaiseIf(m_Setter.SetParamFunc());
  return sdkerr::kOk;
}

SDKErr CCameraCommandMovieFrameGuideCustom::Exec_GetMovieFrameGuideCustom(CPTPCommand&) {
  char text[LENGTH_MAX + 1] = {};
  m_Getter.GetApiParam(text, sizeof text);
  RaiseIf(m_Getter.GetParamFunc());
  text[LENGTH_MAX] = '\0';
  return settings::ParseCustomFrame(text, *plVerticalFrame, *plHorizontalFrame) ? sdkerr::kOk : sdkerr::kOutOfRange;
}

// ---- movie focus meter ----

CCameraCommandGetMovieFocusMeter::CCameraCommandGetMovieFocusMeter(int apiCode, ZSDK_CameraHandle handle,
                                                                   uint16_t propertyCode)
    : CCommand(apiCode, handle), m_Getter(apiCode, handle, propertyCode, QLN_PTP_DATA_TYPE_STRING) {
  m_Getter.InitializeCommonAPI(nullptr);
}

SDKErr CCameraCommandGetMovieFocusMeter::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  return (plPosition && plDisplay && plColor) ? sdkerr::kOk : sdkerr::kNullArgument;
}

SDKErr CCameraCommandGetMovieFocusMeter::CommandExec(CSDKAPI&, CPTPCommand&) {
  return GetApiNumber() == API_GET ? Exec_GetMovieFocusMeter() : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandGetMovieFocusMeter::Exec_GetMovieFocusMeter() {
  long* const outs[] = {plPosition, plDisplay, plColor};
  return settings::ReadNumberTextProperty(m_Getter, outs, 3);
}
