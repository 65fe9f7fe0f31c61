/*
 * Packs handshake answers, container headers and responses into byte vectors ready to send, and
 * reads little-endian integers back out of received bytes. Each packet starts with its total
 * length, that field included.
 */
#include "ptpip_frames.h"

#include "sim/dataset.h"

namespace sim::ptpip {

std::vector<uint8_t> InitAck(const qln::PtpIpIdentifier& responder_id, std::string_view name) {
  // length, type, connection number, responder id, name (UTF-16LE, zero-filled), protocol version
  constexpr size_t kNameUnits = (kInitAckLength - 12 - 16 - 4) / 2;
  DatasetWriter w;
  w.u32(kInitAckLength);
  w.u32(kInitAckType);
  w.u32(1);
  w.bytes(responder_id);
  // (68 - 12 - 16 - 4) / 2 leaves 18 units: up to 17 characters and a closing zero, longer names
  // being cut. The cast keeps bytes from 0x80 up from being sign-extended.
  for (size_t i = 0; i < kNameUnits; ++i) w.u16(i + 1 < kNameUnits && i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
  w.u32(0x00010000);
  return w.take();
}

std::vector<uint8_t> InitFail(uint32_t code) {
  DatasetWriter w;
  w.u32(12);
  w.u32(kInitFailType);
  w.u32(code);
  return w.take();
}

std::vector<uint8_t> CloseRequest() {
  DatasetWriter w;
  w.u32(8);
  w.u32(kCloseMarker);
  return w.take();
}

std::vector<uint8_t> ContainerHeader(uint32_t length, uint16_t type, uint16_t code, uint32_t transaction_id) {
  DatasetWriter w;
  // Given by the caller, since the payload is sent separately and may not match it.
  w.u32(length);
  w.u16(type);
  w.u16(code);
  w.u32(transaction_id);
  return w.take();
}

std::vector<uint8_t> ResponseContainer(uint16_t code, uint32_t transaction_id, std::span<const uint32_t> params) {
  DatasetWriter w;
  // Two parameters give 12 + 8 = 20.
  w.u32(static_cast<uint32_t>(kContainerHeader + 4 * params.size()));
  w.u16(kResponse);
  w.u16(code);
  w.u32(transaction_id);
  for (uint32_t p : params) w.u32(p);
  return w.take();
}

uint32_t LoadU32(const uint8_t* p) {
  // Built byte by byte, so p needs no alignment.
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace sim::ptpip
