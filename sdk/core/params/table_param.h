#pragma once
// The shape shared by the converting classes whose SDK value is a small code mapped to the camera's
// value by a fixed table (or by the model-dependence rows of the request's API number): a value
// without a row is refused before anything is sent, a received value without a row is an error.
#include <span>

#include "core/convert_model_dependence.h"
#include "core/sdk_errors.h"
#include "params/param_generic.h"
#include "params/value_tables.h"

namespace params {

struct TableMapping {
  std::span<const ValueRow> rows;      // empty: the model-dependence rows of the API number
  // The installed family's table in place of rows, where families differ.
  std::span<const ValueRow> (*familyRows)() = nullptr;
  NsSDK::SDKErr getNoDestination = 3;  // a get without a destination
  NsSDK::SDKErr getNoRow = 21;         // a received value without a row
  bool zeroOnNoRow = false;            // the destination gets 0 when the received value has no row
  bool device16Bit = false;            // the device value is a signed 16-bit number
  bool checkRange = false;             // API values outside [minimum, maximum] are refused first
  long minimum = 0;
  long maximum = 0;
};

inline std::optional<int32_t> MappedDevice(const TableMapping& m, int apiNumber, long api) {
  if (m.familyRows != nullptr) return DevFromApi(m.familyRows(), api);
  if (!m.rows.empty()) return DevFromApi(m.rows, api);
  CConvertModelDependenceSetting::GetInstance();
  int count = 0;
  const CCommonAPI::PARAM_CONV* table = CConvertModelDependenceSetting::GetConvertTbl(apiNumber, 0, &count);
  int device = 0;
  if (table == nullptr || api != static_cast<int>(api)) return std::nullopt;
  if (!CCommonAPI::GetDevValueFromParamConvTable(table, count, static_cast<int>(api), device)) return std::nullopt;
  return device;
}

inline std::optional<long> MappedApi(const TableMapping& m, int apiNumber, long device) {
  if (m.familyRows != nullptr) return ApiFromDev(m.familyRows(), device);
  if (!m.rows.empty()) return ApiFromDev(m.rows, device);
  CConvertModelDependenceSetting::GetInstance();
  int count = 0;
  const CCommonAPI::PARAM_CONV* table = CConvertModelDependenceSetting::GetConvertTbl(apiNumber, 0, &count);
  long api = 0;
  if (table == nullptr || !CCommonAPI::GetApiValueFromParamConvTable(table, count, device, &api)) return std::nullopt;
  return api;
}

}  // namespace params

template <class SetBase, class GetBase, class Destination>
class CTableMappedParam : public SetBase, public GetBase {
 public:
  CTableMappedParam(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode, QLN_PTP_DATA_TYPE type,
                    const params::TableMapping& mapping)
      : CParam(apiNumber, camera, propertyCode, type),
        SetBase(apiNumber, camera, propertyCode, type),
        GetBase(apiNumber, camera, propertyCode, type),
        m_Mapping(mapping) {}

  NsSDK::SDKErr SetFunc_BeforeSetParam() override {
    if (m_Mapping.checkRange && (m_ApiValue < m_Mapping.minimum || m_ApiValue > m_Mapping.maximum))
      return sdkerr::kOutOfRange;
    const std::optional<int32_t> device = params::MappedDevice(m_Mapping, this->GetApiNumber(), m_ApiValue);
    if (!device) return sdkerr::kOutOfRange;
    m_DevValue = *device;
    return sdkerr::kOk;
  }
  SET_DEVICE_PROP_DATA SetFunc_SendValue() override {
    return static_cast<SET_DEVICE_PROP_DATA>(static_cast<long>(m_DevValue));
  }
  NsSDK::SDKErr GetFunc_BeforeGetParam() override {
    if (m_Destination == nullptr) return m_Mapping.getNoDestination;
    m_ReceiveLocation = &m_Received;
    return sdkerr::kOk;
  }
  void GetFunc_AfterGetParam(NsSDK::SDKErr) override {}
  GET_DEVICE_PROP_DATA GetFunc_ReceiveValue() override {
    return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_ReceiveLocation);
  }
  uint32_t GetFunc_ReceiveSize() override { return 0; }
  int GetFunc_ReturnValue(NsSDK::SDKErr err) override {
    if (err != 0) return this->SdkApiReturnValue(err);
    if (m_Destination == nullptr) return this->SdkApiReturnValue(m_Mapping.getNoDestination);
    const long device = m_Mapping.device16Bit ? static_cast<int16_t>(m_Received) : m_Received;
    const std::optional<long> api = params::MappedApi(m_Mapping, this->GetApiNumber(), device);
    if (!api) {
      if (m_Mapping.zeroOnNoRow) *m_Destination = 0;
      return this->SdkApiReturnValue(m_Mapping.getNoRow);
    }
    *m_Destination = static_cast<Destination>(*api);
    return this->SdkApiReturnValue(0);
  }

  long m_ApiValue = 0;
  int32_t m_DevValue = 0;
  Destination* m_Destination = nullptr;
  int32_t m_Received = 0;
  int32_t* m_ReceiveLocation = nullptr;

 private:
  const params::TableMapping& m_Mapping;
};
