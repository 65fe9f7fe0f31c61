#pragma once
// The simulated camera behind a USB still-image device: the responder core answers, its event
// queue feeds the interrupt endpoint, and unplugging the device ends the camera's session as a
// real camera's would. The core's frame faults become wire faults (silence, detach mid-transfer,
// oversize data).
#include <memory>

#include "sim/camera.h"
#include "sim/usb/usb_ptp_device.h"

namespace sim::usb {

// The identity a simulated camera shows on the bus by default: the maker's vendor id, the
// camera's product id, name and serial number from its configuration.
Identity DefaultIdentity(const Camera& camera);

// A device for one attachment; attach a new one to plug the same camera in again. The camera must
// outlive the device (and the bus it is attached to).
std::shared_ptr<UsbPtpDevice> MakeUsbCamera(Camera& camera, Identity identity);
inline std::shared_ptr<UsbPtpDevice> MakeUsbCamera(Camera& camera) {
  return MakeUsbCamera(camera, DefaultIdentity(camera));
}

}  // namespace sim::usb
