#include "liveview/live_view_commands.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/family_tables.h"
#include "core/ptp_command.h"
#include "core/sdk_errors.h"
#include "image/camera_command_read_image.h"
#include "image/camera_state.h"
#include "image/caught.h"
#include "image/vendor_transfer.h"
#include "liveview/monitor_blocks.h"
#include "release/release_codes.h"

using NsSDK::SDKErr;
using namespace commands;

namespace {

constexpr size_t kMicTextSize = 256;

// Reads one property value block into buffer; received gets the bytes that came.
SDKErr ReadBlock(CCommand& command, CPTPCommand& ptp, uint16_t property, std::vector<uint8_t>& buffer, size_t& received) {
  const SDKErr e = RunVendorTransfer(
      ptp, command.GetSessionHandle(),
      {OP_GET_DEVICE_PROP_VALUE, QLN_PTP_DATA_DIR_FROM_CAMERA, {property}, buffer.data(), buffer.size()}, &received);
  return TransferError(e);
}

// The caller's count of records as a buffer size in bytes (its low 32 bits, as the camera's sizes
// are), bounded before anything is allocated.
size_t RequestedBytes(long count, size_t recordBytes) {
  const uint64_t bytes = static_cast<uint64_t>(static_cast<uint32_t>(count)) * recordBytes;
  return static_cast<size_t>(std::min<uint64_t>(bytes, kMaxMonitorBlockBytes));
}

}  // namespace

// ---- open capture ----

// The older families start live view without the live-view property and have no local start.
SDKErr CCameraCommandOpenCapture::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  const bool plain = core::Family().older.plainLiveView;
  switch (GetApiNumber()) {
    case API_START: return plain ? ExecStartLiveViewLocal(ptp) : ExecStartLiveView(ptp);
    case API_START_LOCAL: return plain ? sdkerr::kInvalidOperation : ExecStartLiveViewLocal(ptp);
    case API_STOP: return ExecStopLiveView(ptp);
    default: return sdkerr::kInvalidOperation;
  }
}

SDKErr CCameraCommandOpenCapture::ExecStartLiveView(CPTPCommand& ptp) {
  const SDKErr e = Caught([&] { SetDevicePropInt(LIVE_VIEW_MODE_PROPERTY, QLN_PTP_DATA_TYPE_UINT16, 2); });
  return e != 0 ? e : ExecStartLiveViewLocal(ptp);
}

SDKErr CCameraCommandOpenCapture::ExecStartLiveViewLocal(CPTPCommand& ptp) {
  CCameraHandleData& hd = RequireHandleData(*this);
  const SDKErr e = InitiateOpenCapture(ptp, 0);
  if (e != 0) return e;
  hd.m_bLiveView = true;
  SetPollInterval(hd, LIVE_VIEW_POLL_INTERVAL_MS);
  return sdkerr::kOk;
}

SDKErr CCameraCommandOpenCapture::ExecStopLiveView(CPTPCommand& ptp) {
  CCameraHandleData& hd = RequireHandleData(*this);
  if (core::Family().older.plainLiveView) return ExecStopLiveViewOlder(ptp, hd);
  const SDKErr e = TerminateOpenCapture(ptp);
  if (e != 0) return e;
  hd.m_bLiveView = false;
  SetPollInterval(hd, kNormalPollIntervalMs);
  DesposeObjectHandles();
  return sdkerr::kOk;
}

// The older families' stop: the polling drops to its slow rate before the camera is asked, and the
// queued placeholders go even when the camera refuses (the live-view flag then stays set).
SDKErr CCameraCommandOpenCapture::ExecStopLiveViewOlder(CPTPCommand& ptp, CCameraHandleData& hd) {
  SetPollInterval(hd, kNormalPollIntervalMs);
  const SDKErr e = TerminateOpenCapture(ptp);
  if (e == 0) hd.m_bLiveView = false;
  DesposeObjectHandles();
  return e;
}

void CCameraCommandOpenCapture::DesposeObjectHandles() {
  CCameraHandleData* hd = HandleDataOf(*this);
  if (!hd) return;
  ImageObjectLock lock(*hd);
  for (uint32_t head = hd->GetTopImageObj(); head & 0x80000000u; head = hd->GetTopImageObj()) hd->ImageObjPopFront();
}

// ---- frame ----

SDKErr CCameraCommandGetLiveViewData::CheckParameter() {
  if (!plSize) return sdkerr::kNullArgument;
  if (pData && *plSize <= 0) return sdkerr::kOutOfRange;
  return sdkerr::kOk;
}

SDKErr CCameraCommandGetLiveViewData::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API_CODE ? ExecGetLiveViewData(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandGetLiveViewData::ExecGetLiveViewData(CPTPCommand& ptp) {
  RequireHandleData(*this);
  // Without a buffer the frame is received into one of the query size and only its size returned.
  std::vector<uint8_t> query;
  uint8_t* target = pData;
  uint32_t capacity = static_cast<uint32_t>(*plSize);
  if (!target) {
    capacity = *plSize > 0 ? capacity : FRAME_QUERY_SIZE;
    query.resize(capacity);
    target = query.data();
  }
  size_t received = 0;
  const SDKErr e = RunVendorTransfer(
      ptp, GetSessionHandle(), {OP_GET_LIVE_VIEW_FRAME, QLN_PTP_DATA_DIR_FROM_CAMERA, {}, target, capacity}, &received);
  *plSize = e == 0 ? static_cast<long>(received) : 0;
  return e;
}

// ---- histogram and focus map ----

SDKErr CCameraCommandHistogramData::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  return GetApiNumber() == API_CODE ? CheckMonitorCapacity(plSize, pulData) : sdkerr::kOk;
}

SDKErr CCameraCommandHistogramData::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API_CODE ? Exec_GetHistogramData(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandHistogramData::Exec_GetHistogramData(CPTPCommand& ptp) {
  RequireHandleData(*this);
  const size_t capacityBins = pulData ? static_cast<uint32_t>(*plSize) : 0;
  // One bin more than the caller's room shows a histogram that grew since the count was asked:
  // its planes are longer than the room, so a cut would shift every bin after the first plane.
  std::vector<uint8_t> buffer(pulData ? RequestedBytes(*plSize, kHistogramBinBytes) + kHistogramBinBytes
                                      : kHistogram.queryBufferSize);
  size_t received = 0;
  const SDKErr e = ReadBlock(*this, ptp, kHistogram.code, buffer, received);
  if (e != 0) return e;
  if (pulData && received / kHistogramBinBytes > capacityBins) return sdkerr::kInvalidOperation;
  *plSize = HistogramBins(buffer.data(), received, pulData, capacityBins);
  return sdkerr::kOk;
}

SDKErr CCameraCommandGetFocusMapData::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  RequireHandleData(*this);
  return GetApiNumber() == API_CODE ? ExecGetFocusMapData(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandGetFocusMapData::ExecGetFocusMapData(CPTPCommand& ptp) {
  RequireHandleData(*this);
  const size_t capacityPoints = pFocusMapData ? static_cast<uint32_t>(*plSize) : 0;
  std::vector<uint8_t> buffer(pFocusMapData ? RequestedBytes(*plSize, kFocusPointBytes) : kFocusMap.queryBufferSize);
  size_t received = 0;
  const SDKErr e = ReadBlock(*this, ptp, kFocusMap.code, buffer, received);
  if (e != 0) return e;
  *plSize = FocusMapPoints(buffer.data(), received, pFocusMapData, capacityPoints);
  return sdkerr::kOk;
}

// ---- waveform, vectorscope, parade ----

SDKErr CCameraCommandGetRawMonitorData::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  RequireHandleData(*this);
  if (GetApiNumber() != m_OwnApi) return sdkerr::kInvalidOperation;
  std::vector<uint8_t> buffer(pData ? RequestedBytes(*plSize, 1) : kWaveForm.queryBufferSize);
  size_t received = 0;
  const SDKErr e = ReadBlock(*this, ptp, m_Property, buffer, received);
  if (e != 0) return e;
  *plSize = static_cast<long>(received);
  if (pData) std::memcpy(pData, buffer.data(), received);
  return sdkerr::kOk;
}

CCameraCommandGetWaveFormData::CCameraCommandGetWaveFormData(int apiCode, ZSDK_CameraHandle handle)
    : CCameraCommandGetRawMonitorData(apiCode, handle, API_CODE, kWaveForm.code) {}
CCameraCommandGetVectorScopeData::CCameraCommandGetVectorScopeData(int apiCode, ZSDK_CameraHandle handle)
    : CCameraCommandGetRawMonitorData(apiCode, handle, API_CODE, kVectorScope.code) {}
CCameraCommandGetParadeData::CCameraCommandGetParadeData(int apiCode, ZSDK_CameraHandle handle)
    : CCameraCommandGetRawMonitorData(apiCode, handle, API_CODE, kParade.code) {}

// ---- microphone level ----

CCameraCommandGetMicLevelIndicator::CCameraCommandGetMicLevelIndicator(int apiCode, ZSDK_CameraHandle handle,
                                                                       uint16_t propertyCode)
    : CCommand(apiCode, handle), m_Param(apiCode, handle, propertyCode, QLN_PTP_DATA_TYPE_STRING) {}

SDKErr CCameraCommandGetMicLevelIndicator::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  return (GetApiNumber() == API_CODE && !pIndicator) ? sdkerr::kNullArgument : sdkerr::kOk;
}

SDKErr CCameraCommandGetMicLevelIndicator::CommandExec(CSDKAPI&, CPTPCommand&) {
  return GetApiNumber() == API_CODE ? Exec_GetMicLevelIndicator() : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandGetMicLevelIndicator::Exec_GetMicLevelIndicator() {
  char text[kMicTextSize] = {};
  m_Param.GetApiParam(text, sizeof text);
  SDKErr e = RunInside(m_Param);
  if (e != 0) return e;
  // Fields before a missing one are stored all the same.
  long (&levels)[kMicLevelCount] = *reinterpret_cast<long (*)[kMicLevelCount]>(pIndicator);
  e = ParseMicLevels(text, sizeof text, levels);
  return e;
}
