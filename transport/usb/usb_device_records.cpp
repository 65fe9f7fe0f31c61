/*
 * Keeps a list of camera records that passed the request's filter and looks cameras up in it by
 * handle. enumerate() adds records, while append() merges a later scan into those already held. In
 * each record, device is the handle callers know and current is the object last seen for that
 * camera. WidenToUtf16() turns the records' UTF-8 text into UTF-16 for fixed-size fields.
 */
#include "usb_device_records.h"

#include <algorithm>
#include <cstring>

namespace qln {
namespace {

// Cut to the field, never inside a UTF-8 sequence (a half character would widen to a wrong one).
template <std::size_t N>
void copyCut(char (&field)[N], const std::string& text) {
  std::size_t n = std::min(text.size(), N - 1);
  // text[n] is the first byte left out. With N = 4, "ab" followed by C3 A9 starts at n = 3, steps
  // back from A9 to C3 and keeps "ab".
  if (n < text.size())
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

// The location is not compared, so a camera that returns elsewhere on the bus still matches.
bool sameCamera(const ENUMDEV_DEVINFO& a, const ENUMDEV_DEVINFO& b) {
  return a.vendorId == b.vendorId && a.productId == b.productId && std::strcmp(a.serial, b.serial) == 0 &&
         std::strcmp(a.name, b.name) == 0;
}

}  // namespace

int checkSpecificDevice(const _QLN_USB_ENUM& request, const ENUMDEV_DEVINFO& record) {
  const uint32_t flags = request.usbFilterFlags;
  if ((flags & QLN_USB_FILTER_VENDOR) && record.vendorId != request.usbVendorId) return -1;
  // Decides alone: with this flag set, the two-product test below is not reached.
  if (flags & QLN_USB_FILTER_PRODUCT1) return record.productId == request.usbProductId1 ? 0 : -1;
  if ((flags & QLN_USB_FILTER_PRODUCT_ANY2) && record.productId != request.usbProductId1 &&
      record.productId != request.usbProductId2)
    return -1;
  return 0;
}

ENUMDEV_DEVINFO makeRecord(const port::ic::CameraDevice& device) {
  ENUMDEV_DEVINFO r;
  r.device = &device;
  r.current = &device;
  r.vendorId = device.usbVendorID();
  r.productId = device.usbProductID();
  r.locationId = device.usbLocationID();
  copyCut(r.serial, device.serialNumberString());
  copyCut(r.name, device.name());
  return r;
}

// Looks for no match, so cameras already listed are added again unless the list was cleared first.
void UsbDeviceRecords::enumerate(const _QLN_USB_ENUM& request, const Cameras& cameras) {
  for (const auto& camera : cameras) {
    const ENUMDEV_DEVINFO r = makeRecord(*camera);
    if (checkSpecificDevice(request, r) == 0) records_.push_back(r);
  }
}

void UsbDeviceRecords::append(const _QLN_USB_ENUM& request, const Cameras& cameras) {
  // Records this scan does not match stay listed with the flag at 0.
  for (auto& r : records_) r.newFlag = 0;
  for (const auto& camera : cameras) {
    ENUMDEV_DEVINFO fresh = makeRecord(*camera);
    fresh.newFlag = 1;
    if (checkSpecificDevice(request, fresh) != 0) continue;
    bool matched = false;
    for (auto& r : records_) {
      // The same device object is the same camera, also when its name and serial could be read
      // only since (it could not be opened before).
      const bool sameObject = r.current == fresh.current;
      if (!sameObject && !sameCamera(r, fresh)) continue;
      if (sameObject) {
        std::memcpy(r.serial, fresh.serial, sizeof r.serial);
        std::memcpy(r.name, fresh.name, sizeof r.name);
      }
      r.newFlag = 1;
      // device keeps its old value, so a handle given out earlier still finds this record.
      r.current = fresh.current;
      matched = true;
    }
    if (!matched) records_.push_back(fresh);
  }
}

const ENUMDEV_DEVINFO* UsbDeviceRecords::find(const void* handle) const {
  for (const auto& r : records_)
    if (r.device == handle) return &r;
  return nullptr;
}

const port::ic::CameraDevice* UsbDeviceRecords::getNowDeviceHandle(const void* handle) const {
  const ENUMDEV_DEVINFO* r = find(handle);
  return r ? r->current : nullptr;
}

void WidenToUtf16(const char* text, uint16_t* out, std::size_t units) {
  if (units == 0) return;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  std::size_t n = 0;
  auto put = [&](uint32_t cp) {
    if (cp >= 0x10000) {
      // A pair needs two units and the terminator a third. U+1F600 becomes D83D DE00.
      if (n + 2 >= units) return false;
      cp -= 0x10000;
      out[n++] = static_cast<uint16_t>(0xD800 | (cp >> 10));
      out[n++] = static_cast<uint16_t>(0xDC00 | (cp & 0x3FF));
      return true;
    }
    if (n + 1 >= units) return false;
    out[n++] = static_cast<uint16_t>(cp);
    return true;
  };
  while (*p) {
    uint32_t cp = *p;
    // Number of continuation bytes to follow; -1 marks a byte that cannot start a sequence.
    int extra = 0;
    if (cp >= 0xF0 && cp < 0xF8) {
      extra = 3;
      cp &= 0x07;
    } else if (cp >= 0xE0) {
      extra = cp < 0xF0 ? 2 : -1;
      cp &= 0x0F;
    } else if (cp >= 0xC2) {
      extra = 1;
      cp &= 0x1F;
    } else if (cp >= 0x80) {
      extra = -1;
    }
    ++p;
    bool valid = extra >= 0;
    for (int i = 0; i < extra; ++i) {
      // The offending byte is not consumed: C3 41 gives FFFD, then "A".
      if ((*p & 0xC0) != 0x80) {  // also stops at the terminator
        valid = false;
        break;
      }
      cp = (cp << 6) | (*p++ & 0x3F);
    }
    if (!valid || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;  // keep going past bad bytes
    if (!put(cp)) break;
  }
  // In range, since put() always leaves one unit free.
  out[n] = 0;
}

}  // namespace qln
