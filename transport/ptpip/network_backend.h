#pragma once
// The network back end of the engine: the device list of discovery and the PTP/IP connection.
#include "../engine/backend.h"
#include "network_device.h"

namespace qln::ptpip {

class NetworkBackend final : public Backend {
 public:
  void ClearDevices() override { devices_.clear(); }
  uint32_t EnumDevices(const _QLN_WIFI_ENUM& request) override;
  uint32_t AppendDevices(const _QLN_WIFI_ENUM& request) override;
  size_t DeviceCount() const override { return devices_.size(); }
  // A device handle stands for the 1-based position of its record.
  const void* DeviceHandleAt(size_t index) const override;
  bool DeviceNewFlagAt(size_t index) const override { return devices_[index].newFlag != 0; }
  bool CheckDeviceHandle(const void* device) const override { return Record(device) != nullptr; }

  bool DeviceInfoTakesLock() const override { return false; }
  bool FillDeviceInfo(const void* device, _QLN_DEVICEINFO& info) override;

  int OpenConnection(CPTPController& session) override;
  void CloseConnection(CPTPController& session) override;
  int Carry(CPTPController& session, PTPCommandFrame& frame, uint32_t timeoutMs) override;

 private:
  const NetworkDevice* Record(const void* device) const;
  // CDeviceLayerWrapper::OpenConnection: connects fd to the record, after a unicast
  // re-discovery when asked; a result code, or -1 when the re-discovery failed.
  int Connect(const NetworkDevice& record, int& fd, bool rediscover);

  NetworkDeviceList devices_;
};

}  // namespace qln::ptpip
