#pragma once
// The USB back end's camera layer: watches the device browser, keeps the attached cameras in order
// of arrival, opens their PTP sessions, carries frames through the pass-through request and hands
// the cameras' PTP events to the installed callback as they arrive, also while no request runs.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "event_delivery.h"
#include "port/imagecapture/device_browser.h"
#include "qln/qln.h"

namespace qln {

class PTPCommandFrame;

class CCameraLayer final : public port::ic::DeviceBrowserDelegate, public port::ic::CameraDeviceDelegate {
 public:
  using Device = port::ic::CameraDevice;

  // Browses the given buses (the system's own when null).
  explicit CCameraLayer(std::unique_ptr<port::ic::DeviceBrowser> browser = nullptr);
  ~CCameraLayer() override;
  CCameraLayer(const CCameraLayer&) = delete;
  CCameraLayer& operator=(const CCameraLayer&) = delete;

  // Results: 0, 60 when a wait ran out.
  int openSession(Device* device);
  int closeSession(Device* device);
  int sendPTPCommand(Device* device, PTPCommandFrame& frame);
  int setEventCallback(Device* device, QLN_PTP_EVENT_CALLBACK callback, uint64_t userParam);
  bool checkDeviceEnable(const Device* device) const;

  // Called with no library lock held after each operation: once a callback was replaced or
  // removed, returns only when no call of the old one is in flight (unless called from it).
  void awaitReplacedCallback();

  // Rescans the buses, so cameras that came or went since are reported first.
  void refresh();
  // The attached cameras in order of arrival.
  std::vector<std::shared_ptr<Device>> cameras() const;
  bool sessionOpen() const;

  // DeviceBrowserDelegate
  void didAddDevice(port::ic::DeviceBrowser&, const std::shared_ptr<Device>& device, bool moreComing) override;
  void didRemoveDevice(port::ic::DeviceBrowser&, const std::shared_ptr<Device>& device, bool moreGoing) override;
  // CameraDeviceDelegate
  void didOpenSession(Device& device, bool error) override;
  void didCloseSession(Device& device, bool error) override;
  void didReceivePTPEvent(Device& device, std::span<const uint8_t> container) override;

 private:
  void didSendPTPCommand(PTPCommandFrame& frame, const port::ic::PTPCompletion& completion);
  void setComplete();
  int waitRequestComplete(int ms);
  int waitForEvent(int ms);

  std::unique_ptr<port::ic::DeviceBrowser> browser_;
  mutable std::mutex cameras_m_;
  std::vector<std::shared_ptr<Device>> m_arrCamera;
  // Every device object seen while the layer lives: a handle (its address) then never names
  // another camera, even after its camera left.
  std::vector<std::shared_ptr<Device>> seen_;

  mutable std::mutex m_;
  std::condition_variable cv_;
  bool complete_ = false;
  bool session_open_ = false;
  // The cameras' events, as their readers receive them, for the callback (the last member: it
  // goes first, after the cameras have stopped reading).
  EventDelivery events_;
};

}  // namespace qln
