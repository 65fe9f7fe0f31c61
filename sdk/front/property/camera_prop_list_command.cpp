#include "property/camera_prop_list_command.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/camera_handle_data.h"
#include "core/ptp_command.h"
#include "core/sdk_errors.h"

namespace {

constexpr uint16_t kOpGetDevicePropValue = 0x1015;
constexpr uint16_t kOpSetDevicePropValue = 0x1016;
constexpr std::size_t kMaxCodes = 0xFFFF;

uint32_t Le(std::span<const uint8_t> d, std::size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t{d[at + static_cast<std::size_t>(i)]} << (8 * i);
  return v;
}

}  // namespace

std::optional<std::vector<uint8_t>> CCameraCommandCameraPropList::SelectionData(std::string_view selection) {
  std::vector<uint16_t> codes;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = selection.find(',', start);
    const std::string part(selection.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    codes.push_back(static_cast<uint16_t>(std::strtol(part.c_str(), nullptr, 0)));
    if (codes.size() > kMaxCodes) return std::nullopt;
    if (comma == std::string_view::npos || comma + 1 == selection.size()) break;  // a trailing comma adds none
    start = comma + 1;
  }
  std::vector<uint8_t> data;
  data.reserve(2 + 2 * codes.size());
  auto put16 = [&](uint16_t v) {
    data.push_back(static_cast<uint8_t>(v));
    data.push_back(static_cast<uint8_t>(v >> 8));
  };
  put16(static_cast<uint16_t>(codes.size()));
  for (uint16_t code : codes) put16(code);
  return data;
}

std::string CCameraCommandCameraPropList::ValueText(std::span<const uint8_t> received) {
  std::string text;
  if (received.size() < 2) return text;
  const uint32_t count = Le(received, 0, 2);
  std::size_t at = 2;
  for (uint32_t i = 0; i < count && at + 6 <= received.size(); ++i) {
    const uint32_t length = Le(received, at, 4);
    const uint16_t code = static_cast<uint16_t>(Le(received, at + 4, 2));
    if (length > received.size() - at - 6) break;
    char head[32];
    std::snprintf(head, sizeof head, "%sPropCode:0x%04X [", text.empty() ? "" : ",", code);
    std::string entry = head;
    for (uint32_t b = 0; b < length; ++b) {
      char byte[4];
      std::snprintf(byte, sizeof byte, b == 0 ? "%02X" : " %02X", received[at + 6 + b]);
      entry += byte;
    }
    entry += "]";
    if (text.size() + entry.size() >= TEXT_BUFFER_SIZE) break;
    text += entry;
    at += 6 + length;
  }
  return text;
}

NsSDK::SDKErr CCameraCommandCameraPropList::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  switch (GetApiNumber()) {
    case API_SET: return ExecSetCameraPropList(ptp);
    case API_GET: return ExecGetCameraPropList(ptp);
    default: return sdkerr::kInvalidOperation;
  }
}

NsSDK::SDKErr CCameraCommandCameraPropList::ExecSetCameraPropList(CPTPCommand& ptp) {
  auto data = SelectionData(m_text);
  if (!data) return sdkerr::kOutOfRange;
  CCameraHandleData* handle = CCameraHandleData::GetCameraHandleData(GetCameraHandle());
  if (!handle) return sdkerr::kNoHandle;
  uint32_t params[1] = {PROPERTY};
  int size = static_cast<int>(data->size());
  uint16_t response = 0;
  uint32_t responseParams[5] = {};
  int responseCount = 0;
  return ptp.VendorExtensionOperation(handle->m_hSession, kOpSetDevicePropValue, QLN_PTP_DATA_DIR_TO_CAMERA, params, 1,
                                      data->data(), &size, &response, responseParams, &responseCount, TIMEOUT_MS);
}

NsSDK::SDKErr CCameraCommandCameraPropList::ExecGetCameraPropList(CPTPCommand& ptp) {
  auto buffer = std::make_unique<uint8_t[]>(TEXT_BUFFER_SIZE);
  std::memset(buffer.get(), 0, TEXT_BUFFER_SIZE);
  CCameraHandleData* handle = CCameraHandleData::GetCameraHandleData(GetCameraHandle());
  if (!handle) return sdkerr::kNoHandle;
  uint32_t params[1] = {PROPERTY};
  int size = static_cast<int>(TEXT_BUFFER_SIZE);
  uint16_t response = 0;
  uint32_t responseParams[5] = {};
  int responseCount = 0;
  if (NsSDK::SDKErr e = ptp.VendorExtensionOperation(handle->m_hSession, kOpGetDevicePropValue,
                                                     QLN_PTP_DATA_DIR_FROM_CAMERA, params, 1, buffer.get(), &size,
                                                     &response, responseParams, &responseCount, TIMEOUT_MS))
    return e;
  const std::size_t received = size < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(size), TEXT_BUFFER_SIZE);
  const std::string text = ValueText({buffer.get(), received});
  if (!text.empty()) {
    std::memset(m_text, 0, TEXT_BUFFER_SIZE);
    std::memcpy(m_text, text.data(), text.size());
  }
  return sdkerr::kOk;
}
