/*
 * Runs two commands that move many property values at once. The first drains the queued changes of
 * a camera into the caller's record block. The second works on the bulk property list: a set sends
 * the device codes behind the caller's API codes, and a get receives the list and decodes it into
 * the caller's area with the installed family's decoder or the default one. CheckParameter has to
 * pass before CommandExec, which uses the caller's record without testing it again.
 */
#include "changed/changed_property_commands.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "changed/change_converters.h"
#include "changed/change_drain.h"
#include "changed/family_command_tables.h"
#include "changed/prop_list_codec.h"
#include "changed/prop_list_tables.h"
#include "core/ptp_command.h"
#include "core/sdk_errors.h"
#include "core/trace.h"
#include "image/camera_state.h"
#include "image/vendor_transfer.h"

using NsSDK::SDKErr;
using namespace commands;

namespace {
constexpr long kMaxSelectedCodes = 0xFFFF;
}  // namespace

SDKErr CCameraCommandGetChangedProperty::CheckParameter() {
  if (!m_pChangedProperty) return sdkerr::kNullArgument;
  // Cleared here so that a command failing before the drain leaves a count of 0 and no stale
  // records.
  std::memset(m_pChangedProperty, 0, sizeof *m_pChangedProperty);
  return sdkerr::kOk;
}

SDKErr CCameraCommandGetChangedProperty::CommandExec(CSDKAPI&, CPTPCommand&) {
  CCameraHandleData& hd = RequireHandleData(*this);
  const ZSDK_CameraHandle handle = GetCameraHandle();
  const ChangeConverter<CCameraPropertyList::PropData> convert = [handle](PropConverter kind, params::PendingChanges& list,
                                                             SDK_PROPERTY& record, SDK_PROPERTY* extra) {
    return ConvertChange(handle, kind, list, record, extra);
  };
  // DrainChanges replaces the list only on success. If a converter fails on the third change, the
  // block is cleared and all three changes remain queued.
  return WithChangeList(hd, [&](params::PendingChanges& list) { return DrainChanges(list, *m_pChangedProperty, convert); });
}

SDKErr CCameraCommandCameraPropList::CheckParameter() {
  if (!m_pPropList) return sdkerr::kNullArgument;
  // A family whose list outgrows the classic area writes only into an area whose room is named and
  // holds at least one entry's head: a host sized for the classic area that names none would be
  // written past its end. Refused before the camera is asked.
  constexpr long kEntryHead = 8;
  // With such a family, a size of 0 or 7 is refused and 8 passes. A null data pointer is let
  // through because nothing is written then and only the count comes back.
  if (GetApiNumber() == API_GET && m_pPropList->data && FamilyCommands().propListRoom != 0 &&
      m_pPropList->size < kEntryHead)
    return sdkerr::kOutOfRange;
  return sdkerr::kOk;
}

SDKErr CCameraCommandCameraPropList::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  switch (GetApiNumber()) {
    case API_SET: return ExecSetCameraPropList(ptp);
    case API_GET: return ExecGetCameraPropList(ptp);
    default: return sdkerr::kInvalidOperation;
  }
}

SDKErr CCameraCommandCameraPropList::ExecSetCameraPropList(CPTPCommand& ptp) {
  // A negative count becomes 0 and a larger one is cut to 65535. Without a data pointer the count
  // passed on is 0 too, which yields a selection of just the two count bytes, holding 0.
  const long count = std::clamp<long>(m_pPropList->count, 0, kMaxSelectedCodes);
  std::vector<uint8_t> data =
      BuildPropListSelection(static_cast<const uint16_t*>(m_pPropList->data), m_pPropList->data ? count : 0);
  if (!HandleDataOf(*this)) {
    DEBUG_LOG_PRINTF("  CCameraCommandCameraPropList::ExecSetCameraPropList() Error pCameraHandleData == NULL");
    return sdkerr::kNoHandle;
  }
  // Starts at 2 to step over the count in front; each code after it is two bytes, low byte first.
  for (size_t i = 2; i + 1 < data.size(); i += 2)
    DEBUG_LOG_PRINTF("  CCameraCommandCameraPropList::ExecSetCameraPropList() PropCode:0x%x", data[i] | data[i + 1] << 8);
  const SDKErr e = RunVendorTransfer(ptp, GetSessionHandle(),
                                     {OP_SET_DEVICE_PROP_VALUE, QLN_PTP_DATA_DIR_TO_CAMERA, {kBulkListProperty},
                                      data.data(), data.size(), nullptr, 0, COMMAND_TIMEOUT});
  if (e != 0)
    DEBUG_LOG_PRINTF("  CCameraCommandCameraPropList::ExecSetCameraPropList() Error VendorExtensionOperation = %d",
                     static_cast<int>(e));
  return e;
}

SDKErr CCameraCommandCameraPropList::ExecGetCameraPropList(CPTPCommand& ptp) {
  // Holds 1 MiB, so it is kept on the heap and not on the stack.
  std::vector<uint8_t> buffer(LIST_BUFFER_SIZE);
  RequireHandleData(*this);
  size_t received = 0;
  SDKErr e = RunVendorTransfer(ptp, GetSessionHandle(),
                               {OP_GET_DEVICE_PROP_VALUE, QLN_PTP_DATA_DIR_FROM_CAMERA, {kBulkListProperty},
                                buffer.data(), buffer.size(), nullptr, 0, COMMAND_TIMEOUT},
                               &received);
  if (e != 0)
    DEBUG_LOG_PRINTF("  CCameraCommandCameraPropList::ExecGetCameraPropList() Error VendorExtensionOperation = %d",
                     static_cast<int>(e));
  if (e == 0) {
    // The area's room is the one the record names, or the classic area when it names none (a family
    // with a larger list had it named, above); a list that needs more fails with 4 after the entries
    // that fit.
    const FamilyCommandTables& family = FamilyCommands();
    // The size named by the caller replaces the classic capacity, whether it is larger or smaller.
    size_t room = kPropListDataCapacity;
    if (m_pPropList->size > 0) room = static_cast<size_t>(m_pPropList->size);
    const auto decode = family.propListDecoder ? family.propListDecoder : ConvertCameraPropList;
    // The decoder gets the number of bytes received, not the buffer's size, so it cannot read the
    // unused tail as entries. With a null data pointer the room is 0 and the call only counts.
    const PropListResult result = decode(buffer.data(), received, static_cast<uint8_t*>(m_pPropList->data),
                                         m_pPropList->data ? room : 0);
    // Stored before the error is looked at, so the caller gets the count even when the area was
    // too small. The default decoder reports the number the camera announced, which includes
    // entries it skips.
    m_pPropList->count = result.entryCount;
    e = result.error;
    // An error of the decoder itself takes precedence over missing room.
    if (e == 0 && result.outOfRoom) e = sdkerr::kOutOfRange;
  }
  if (e != 0) DEBUG_LOG_PRINTF("  CCameraCommandCameraPropList::ExecGetCameraPropList() Error catch result = %d", static_cast<int>(e));
  return e;
}
