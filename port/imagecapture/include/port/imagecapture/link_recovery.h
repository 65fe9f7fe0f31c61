#pragma once
// Brings a camera back in step after a transfer that ran out of time mid-transaction, without
// unplugging it: the still-image class requests cancel the transaction, then the device status is
// asked until the camera is ready (clearing both bulk pipes), and a device reset is the last step
// when it never is.
#include <cstdint>

#include "port/imagecapture/usb_link.h"

namespace port::ic {

enum class Recovery {
  not_supported,  // the link has no class requests
  in_step,        // the camera took the cancel and is ready
  after_reset,    // it took the device reset and is ready
  failed,
};

Recovery recover_link(UsbLink& link, uint32_t transaction_id);

}  // namespace port::ic
