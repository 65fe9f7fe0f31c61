#include "media/media_commands.h"

#include <cstring>
#include <string_view>

#include "core/family_tables.h"
#include "core/platform_tools.h"
#include "core/ptp_command.h"
#include "core/sdk_errors.h"
#include "image/camera_command_read_image.h"
#include "image/camera_state.h"
#include "image/caught.h"
#include "image/object_info_dataset.h"
#include "image/vendor_transfer.h"
#include "media/media_capacity.h"
#include "media/movie_capacity.h"
#include "params/param_generic.h"

using NsSDK::SDKErr;
using namespace commands;


// ---- format ----

SDKErr CCameraCommandFormat::ReadSlotStatus(uint32_t& status) {
  long value = 0;
  SDKErr e = 0;
  if (lCategory == 1 || lCategory == 2)
    e = Caught([&] { GetDevicePropInt(kMediaStatusProperty, QLN_PTP_DATA_TYPE_UINT16, &value); });
  else if (lCategory == 3 && core::Family().older.mediaSlots == 0)
    e = Caught([&] { GetDevicePropInt(kMediaStatusExProperty, QLN_PTP_DATA_TYPE_UINT32, &value); });
  else
    return sdkerr::kOutOfRange;
  if (e == 0) status = SlotMediaStatus(lCategory, static_cast<uint32_t>(value));
  return e;
}

SDKErr CCameraCommandFormat::CheckParameter() {
  SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  uint32_t status = 0;
  e = ReadSlotStatus(status);
  if (e != 0) return e;
  return status == 3 ? sdkerr::kRecordingToMedia : sdkerr::kOk;
}

SDKErr CCameraCommandFormat::CommandExec(CSDKAPI&, CPTPCommand&) {
  const uint16_t request = FormatRequestFor(lCategory);
  if (request == 0) return sdkerr::kOutOfRange;
  const SDKErr r = Caught([&] { SetDevicePropInt(kFormatRequestProperty, QLN_PTP_DATA_TYPE_UINT16, request); });
  if (r == 0 || r == 25 || r == 32) return r;
  uint32_t status = 0;
  const SDKErr e = ReadSlotStatus(status);
  if (e != 0) return e;
  return FormatOutcome(r, status);
}

// ---- still capacity ----

SDKErr CCameraCommandGetMediaCapacity::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (!GetPlatformDependent()) return sdkerr::kInvalidOperation;
  if (!pBlankFrameNum || !pRemainSectorNum || !pSectorSize || !pCardSize) return sdkerr::kNullArgument;
  const long slots = core::Family().older.mediaSlots == 2 ? 2 : 3;
  return (lCategory < 1 || lCategory > slots) ? sdkerr::kOutOfRange : sdkerr::kOk;
}

SDKErr CCameraCommandGetMediaCapacity::ReadCapacityText(int api, ZSDK_CameraHandle handle, char (&text)[TEXT_SIZE]) {
  std::memset(text, 0, sizeof text);
  CParamForGetStr param(api, handle, kMediaCapacityProperty, QLN_PTP_DATA_TYPE_STRING);
  param.GetApiParam(text, TEXT_SIZE);
  const SDKErr e = RunInside(param);
  text[TEXT_SIZE - 1] = '\0';
  return e;
}

SDKErr CCameraCommandGetMediaCapacity::CommandExec(CSDKAPI&, CPTPCommand&) {
  char text[TEXT_SIZE];
  const SDKErr e = ReadCapacityText(GetApiNumber(), GetCameraHandle(), text);
  if (e != 0) return e;
  SlotCapacity slot{*pBlankFrameNum, *pCardSize, *pRemainSectorNum, *pSectorSize};
  const SDKErr parsed = ReadSlotCapacity(std::string_view(text, strnlen(text, TEXT_SIZE)), lCategory, slot);
  *pBlankFrameNum = slot.blankFrames;
  *pCardSize = slot.cardSize;
  *pRemainSectorNum = slot.remainSectors;
  *pSectorSize = slot.sectorSize;
  return parsed;
}

SDKErr CCameraCommandGetMediaCapacity::FillReport(ZSDK_CameraHandle handle, SDK_PROPERTY* out) {
  char text[TEXT_SIZE];
  SDKErr e = ReadCapacityText(API_CODE, handle, text);
  if (e != 0) return e;
  const std::string_view fields(text, strnlen(text, TEXT_SIZE));
  if (core::Family().older.mediaSlots == 1) {  // one card: its four values alone
    SlotCapacity card{};
    if ((e = ReadSlotCapacity(fields, 1, card)) != 0) return e;
    const long values[4] = {card.blankFrames, card.remainSectors, card.sectorSize, card.cardSize};
    std::memcpy(out->value, values, sizeof values);
    return sdkerr::kOk;
  }
  long values[8] = {};
  e = CapacityReportValues(fields, values);
  if (e != 0) return e;
  std::memcpy(out->value, values, sizeof values);
  return sdkerr::kOk;
}

// ---- movie capacity ----

SDKErr CCameraCommandMovieMediaCapacity::CheckParameter() {
  if (GetApiNumber() == API_CODE && (!pCFCapacity || !pSDCapacity || !pSSDCapacity)) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandMovieMediaCapacity::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API_CODE ? Exec_GetMovieMediaCapacity(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandMovieMediaCapacity::Exec_GetMovieMediaCapacity(CPTPCommand& ptp) {
  std::vector<uint8_t> buffer(kMovieCapacityBufferSize);
  RequireHandleData(*this);
  size_t received = 0;
  const SDKErr e = RunVendorTransfer(
      ptp, GetSessionHandle(),
      {OP_GET_DEVICE_PROP_VALUE, QLN_PTP_DATA_DIR_FROM_CAMERA, {kMovieCapacityProperty}, buffer.data(), buffer.size()},
      &received);
  if (e != 0) return e;
  return SplitMovieCapacity(buffer.data(), received, pCFCapacity, pSDCapacity, pSSDCapacity);
}

