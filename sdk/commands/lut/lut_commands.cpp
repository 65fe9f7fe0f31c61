#include "lut/lut_commands.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/sdk_errors.h"
#include "exposure/number_texts.h"
#include "exposure/property_steps.h"
#include "image/camera_state.h"
#include "image/dataset_reader.h"
#include "media/text_fields.h"

using NsSDK::RaiseIf;
using NsSDK::SDKErr;

namespace {

// Reads a text-list dataset: the count, and a reader placed on the first entry.
struct TextList {
  std::vector<uint8_t> buffer;
  size_t received = 0;
  uint16_t count = 0;
};

SDKErr ReadTextList(CCommand& command, CPTPCommand& ptp, uint16_t code, size_t capacity, TextList& list) {
  list.buffer.assign(capacity, 0);
  commands::RequireHandleData(command);
  RaiseIf(settings::ReadDataset(command, ptp, code, list.buffer.data(), capacity, &list.received, 60000));
  commands::DatasetReader reader(list.buffer.data(), list.received);
  return reader.u16(list.count) ? sdkerr::kOk : sdkerr::kOutOfRange;
}

// Copies a field into a fixed member of `size` bytes, always terminated; a missing field leaves it empty.
void CopyField(std::string_view text, unsigned index, char* out, size_t size) {
  std::memset(out, 0, size);
  if (const auto field = commands::NonEmptyField(text, ',', index))
    std::memcpy(out, field->data(), std::min(field->size(), size - 1));
}

// Byte counts as 64-bit numbers: movie files pass 2 GiB.
long ByteCount(std::string_view field) { return std::strtoll(std::string(field).c_str(), nullptr, 10); }

}  // namespace

// ---- user LUT file names ----

SDKErr CCameraCommandLUTSettingsUserFileList::CheckParameter() {
  return GetApiNumber() == API_GET && !pUserFileList ? sdkerr::kNullArgument : sdkerr::kOk;
}

SDKErr CCameraCommandLUTSettingsUserFileList::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API_GET ? Exec_GetLUTSettingsUserFileList(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandLUTSettingsUserFileList::Exec_GetLUTSettingsUserFileList(CPTPCommand& ptp) {
  TextList list;
  RaiseIf(ReadTextList(*this, ptp, static_cast<uint16_t>(lPropertyCode), LUTLIST_BYTE_MAX_SIZE, list));
  if (list.count != FILES) return sdkerr::kOutOfRange;
  commands::DatasetReader reader(list.buffer.data() + 2, list.received - 2);
  std::vector<std::string> names(FILES);
  for (std::string& name : names)
    if (!reader.ptpString(name)) return sdkerr::kOutOfRange;
  for (unsigned i = 0; i < FILES; ++i) commands::CopyTerminated(pUserFileList + NAME_SIZE * i, NAME_SIZE, names[i]);
  return sdkerr::kOk;
}

// ---- LUT assignment of the outputs ----

SDKErr CCameraCommandLUTList::CheckParameter() {
  return GetApiNumber() == API_GET && (!pMedia || !pVf || !pOutput) ? sdkerr::kNullArgument : sdkerr::kOk;
}

SDKErr CCameraCommandLUTList::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API_GET ? Exec_GetLUTList(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandLUTList::Exec_GetLUTList(CPTPCommand& ptp) {
  TextList list;
  RaiseIf(ReadTextList(*this, ptp, PROP_LIST, LUTLIST_BYTE_MAX_SIZE, list));
  if (list.count != 3) return sdkerr::kOutOfRange;
  commands::DatasetReader reader(list.buffer.data() + 2, list.received - 2);
  std::string texts[3];
  for (std::string& t : texts)
    if (!reader.ptpString(t)) return sdkerr::kOutOfRange;
  SDK_LUTInfo* const outs[3] = {pMedia, pVf, pOutput};
  for (int i = 0; i < 3; ++i) {
    CopyField(texts[i], 0, outs[i]->strKlogSetting, sizeof outs[i]->strKlogSetting);
    CopyField(texts[i], 1, outs[i]->strLUTFileName, sizeof outs[i]->strLUTFileName);
  }
  return sdkerr::kOk;
}

// ---- transfer queue ----

SDKErr CCameraCommandCloudTransferQueue::CheckParameter() {
  return GetApiNumber() == API_GET && !plNum ? sdkerr::kNullArgument : sdkerr::kOk;
}

SDKErr CCameraCommandCloudTransferQueue::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API_GET ? Exec_GetCloudTransferQueue(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandCloudTransferQueue::Exec_GetCloudTransferQueue(CPTPCommand& ptp) {
  TextList list;
  *plNum = 0;
  RaiseIf(ReadTextList(*this, ptp, PROP_QUEUE, TRANSFERQUEUE_BYTE_MAX_SIZE, list));
  *plNum = list.count;
  if (list.count == 0 || !pTransferQueue) return sdkerr::kOk;
  // The caller's array has room for what a full dataset holds at most.
  if (list.count > settings::MaxListEntries(TRANSFERQUEUE_BYTE_MAX_SIZE)) return sdkerr::kInternal;
  commands::DatasetReader reader(list.buffer.data() + 2, list.received - 2);
  for (uint16_t i = 0; i < list.count; ++i) {
    SDK_CloudTransferQueue& entry = pTransferQueue[i];
    std::memset(&entry, 0, sizeof entry);
    std::string text;
    if (!reader.ptpString(text)) return sdkerr::kOutOfRange;
    const std::string_view view(text);
    const auto name = commands::NonEmptyField(view, ',', 0);
    const auto slot = commands::NonEmptyField(view, ',', 1);
    const auto status = commands::NonEmptyField(view, ',', 2);
    if (!name || !slot || !status) return sdkerr::kOutOfRange;
    CopyField(view, 0, entry.strFileName, sizeof entry.strFileName);
    entry.lSlotNumber = commands::DecimalToInt(*slot);
    entry.lTransferStatus = commands::DecimalToInt(*status);
    const auto bytes = commands::NonEmptyField(view, ',', 3);
    if (!bytes) return sdkerr::kOutOfRange;
    const auto done = commands::NonEmptyField(*bytes, ':', 0);
    const auto total = commands::NonEmptyField(*bytes, ':', 1);
    if (!done || !total) return sdkerr::kOutOfRange;
    entry.lTransferredByte = ByteCount(*done);
    entry.lTotalByte = ByteCount(*total);
  }
  return sdkerr::kOk;
}

// ---- upload status ----

CCameraCommandCloudUploadStatus::CCameraCommandCloudUploadStatus(int apiCode, ZSDK_CameraHandle handle,
                                                                     uint16_t propertyCode)
    : CCommand(apiCode, handle), m_Getter(apiCode, handle, propertyCode, QLN_PTP_DATA_TYPE_STRING) {
  m_Getter.InitializeCommonAPI(nullptr);
}

SDKErr CCameraCommandCloudUploadStatus::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  return pUploadStatus ? sdkerr::kOk : sdkerr::kNullArgument;
}

SDKErr CCameraCommandCloudUploadStatus::CommandExec(CSDKAPI&, CPTPCommand&) {
  return GetApiNumber() == API_GET ? Exec_GetCloudUploadStatus() : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandCloudUploadStatus::Exec_GetCloudUploadStatus() {
  char text[256] = {};
  m_Getter.GetApiParam(text, sizeof text);
  RaiseIf(m_Getter.GetParamFunc());
  text[sizeof text - 1] = '\0';
  std::memset(pUploadStatus, 0, sizeof *pUploadStatus);
  const std::string_view view(text);
  const auto first = commands::NonEmptyField(view, ',', 0);
  if (!first) return sdkerr::kOutOfRange;
  pUploadStatus->lField0 = commands::DecimalToInt(*first);
  CopyField(view, 1, pUploadStatus->strField1, sizeof pUploadStatus->strField1);
  CopyField(view, 2, pUploadStatus->strField2, sizeof pUploadStatus->strField2);
  for (unsigned i = 0; i < 7; ++i) {
    const auto field = commands::NonEmptyField(view, ',', 3 + i);
    if (!field) return sdkerr::kOutOfRange;
    pUploadStatus->lField[i] = commands::DecimalToInt(*field);
  }
  return sdkerr::kOk;
}
