#include "sim/camera_links.h"

#include "sim/usb/usb_camera.h"

namespace sim {

CameraLinks::CameraLinks(Camera& camera, CameraLinkSettings settings) : camera_(camera), settings_(std::move(settings)) {}

CameraLinks::~CameraLinks() {
  std::lock_guard lock(m_);
  discovery_.reset();
  server_.reset();
  bus_.reset();
}

bool CameraLinks::start_ptpip() {
  server_ = std::make_unique<PtpIpServer>(camera_, settings_.ptpip);
  if (!server_->start()) {
    error_ = "PTP/IP on port " + std::to_string(settings_.ptpip.port) + ": " + server_->error();
    return false;
  }
  // Back on the same port after a loss, as the camera keeps its address.
  settings_.ptpip.port = server_->port();
  return true;
}

bool CameraLinks::start() {
  std::lock_guard lock(m_);
  if (settings_.network) {
    if (!start_ptpip()) return false;
    discovery_ = std::make_unique<DiscoveryResponder>(camera_, settings_.discovery);
    if (!discovery_->start()) {
      error_ = "discovery: " + discovery_->error();
      return false;
    }
  }
  if (settings_.usb_socket) {
    bus_ = std::make_unique<usb::VirtualBus>(*settings_.usb_socket);
    if (!bus_->listening()) {
      error_ = "the USB bus cannot listen at " + *settings_.usb_socket;
      return false;
    }
    usb_address_ = bus_->attach(usb::MakeUsbCamera(camera_));
  }
  present_ = true;
  return true;
}

void CameraLinks::lose() {
  std::lock_guard lock(m_);
  if (!present_) return;
  present_ = false;
  ++losses_;
  if (bus_ && usb_address_ != 0) bus_->detach(usb_address_);
  usb_address_ = 0;
  if (discovery_) discovery_->pause(true);
  // Stopping joins the serving thread, which closes the connection it carries.
  if (server_) server_->stop();
}

bool CameraLinks::restore() {
  std::lock_guard lock(m_);
  if (present_) return true;
  if (server_ && !start_ptpip()) return false;
  if (discovery_) discovery_->pause(false);
  if (bus_) usb_address_ = bus_->attach(usb::MakeUsbCamera(camera_));
  present_ = true;
  return true;
}

bool CameraLinks::present() const {
  std::lock_guard lock(m_);
  return present_;
}

uint32_t CameraLinks::losses() const {
  std::lock_guard lock(m_);
  return losses_;
}

uint16_t CameraLinks::ptpip_port() const {
  std::lock_guard lock(m_);
  return settings_.ptpip.port;
}

uint16_t CameraLinks::discovery_port() const {
  std::lock_guard lock(m_);
  return discovery_ ? discovery_->port() : 0;
}

uint32_t CameraLinks::usb_address() const {
  std::lock_guard lock(m_);
  return usb_address_;
}

PtpIpServer* CameraLinks::ptpip() {
  std::lock_guard lock(m_);
  return server_.get();
}

DiscoveryResponder* CameraLinks::discovery() {
  std::lock_guard lock(m_);
  return discovery_.get();
}

}  // namespace sim
