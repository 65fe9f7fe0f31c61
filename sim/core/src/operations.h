#pragma once
// The operation tables of the core; Camera registers their rows at construction.
#include <span>

#include "sim/camera.h"

namespace sim {

struct OperationRow {
  uint16_t code;
  DataPhase phase;
  bool needs_session;
  Response (*handler)(OperationContext&);
};

std::span<const OperationRow> StandardOperations();
std::span<const OperationRow> VendorOperations();

// The ObjectInfo dataset of the handle in the first parameter (GetObjectInfo and its vendor twin).
Response ObjectInfoDataset(OperationContext& ctx);

// Sample content: folders, JPEG images, the large object; returns the large object's handle (0: none).
uint32_t AddSampleContent(CameraState& state);
// A freshly captured JPEG image in the capture folder of the storage; returns its handle.
uint32_t AddCapturedImage(CameraState& state, uint32_t storage_id);

}  // namespace sim
