// The USB library's back end: the device records of the last enumeration over the camera layer.
#include "backend.h"
#include "camera_layer.h"
#include "ptp_controller.h"
#include "usb_device_records.h"

namespace qln {
namespace {

// The device layer's answer for a camera no longer attached.
constexpr int kDeviceGone = 18;

class UsbBackend final : public Backend {
 public:
  void ClearDevices() override { records_.clear(); }

  uint32_t EnumDevices(const _QLN_WIFI_ENUM& request) override {
    layer_.refresh();
    records_.enumerate(request, layer_.cameras());
    return 0;
  }

  uint32_t AppendDevices(const _QLN_WIFI_ENUM& request) override {
    layer_.refresh();
    records_.append(request, layer_.cameras());
    return 0;
  }

  size_t DeviceCount() const override { return records_.size(); }
  const void* DeviceHandleAt(size_t index) const override { return records_.at(index).device; }
  bool DeviceNewFlagAt(size_t index) const override { return records_.at(index).newFlag != 0; }
  bool CheckDeviceHandle(const void* device) const override { return records_.find(device) != nullptr; }
  // The scan and an opening camera's request share the bus library and the records.
  bool EnumerationTakesLock() const override { return true; }

  bool DeviceInfoTakesLock() const override { return true; }
  bool FillDeviceInfo(const void* device, _QLN_DEVICEINFO& info) override {
    if (const ENUMDEV_DEVINFO* r = records_.find(device)) {
      WidenToUtf16(r->name, info.usbName, std::size(info.usbName));
      WidenToUtf16(r->serial, info.usbSerial, std::size(info.usbSerial));
    }
    return true;  // an unknown handle leaves the record as it was
  }

  const void* BindingFor(const void* device) const override { return records_.getNowDeviceHandle(device); }
  int OpenConnection(CPTPController&) override { return 0; }
  void CloseConnection(CPTPController&) override {}

  bool RunsOwnSession() const override { return true; }
  int OpenSystemSession(CPTPController& session) override {
    CCameraLayer::Device* d = present(session);
    return d ? layer_.openSession(d) : kDeviceGone;
  }
  int CloseSystemSession(CPTPController& session) override {
    CCameraLayer::Device* d = present(session);
    return d ? layer_.closeSession(d) : kDeviceGone;
  }

  // The caller's time-out is not used: the USB waits are fixed settings.
  int Carry(CPTPController& session, PTPCommandFrame& frame, uint32_t) override {
    CCameraLayer::Device* d = present(session);
    return d ? layer_.sendPTPCommand(d, frame) : kDeviceGone;
  }

  void AfterOperation() override { layer_.awaitReplacedCallback(); }

  int SetEventCallback(CPTPController& session, QLN_PTP_EVENT_CALLBACK cb, uint64_t user) override {
    CCameraLayer::Device* d = present(session);
    return d ? layer_.setEventCallback(d, cb, user) : kDeviceGone;
  }

 private:
  // The session's camera when it is still attached (cameras that came or went are noticed first).
  CCameraLayer::Device* present(const CPTPController& session) {
    layer_.refresh();
    const void* handle = session.device();
    for (const auto& d : layer_.cameras())
      if (d.get() == handle) return d.get();
    return nullptr;
  }

  CCameraLayer layer_;
  UsbDeviceRecords records_;
};

}  // namespace

std::unique_ptr<Backend> CreateBackend() { return std::make_unique<UsbBackend>(); }
bool LibraryDeliversEvents() { return true; }

}  // namespace qln
