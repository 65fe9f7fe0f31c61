// The KV0023 family's vendor operations and its one-byte dual-slot write.
#include <map>
#include <mutex>

#include "sim/families/kv0023.h"

namespace sim::families {
namespace {

constexpr uint16_t kSetDevicePropValue = 0x1016;
constexpr uint16_t kDualSlotStatus = 0xD3AC;

class Operations : public KV0023Operations {
 public:
  void set_faults(KV0023Faults faults) override {
    std::lock_guard lock(m_);
    faults_ = faults;
  }
  KV0023Received received() const override {
    std::lock_guard lock(m_);
    return received_;
  }
  void set_keywords(uint32_t handle, std::string keywords) override {
    std::lock_guard lock(m_);
    keywords_[handle] = std::move(keywords);
  }
  void set_format(uint32_t handle, uint16_t format) override {
    std::lock_guard lock(m_);
    formats_[handle] = format;
  }
  void set_partial_answer(std::optional<uint32_t> answer) override {
    std::lock_guard lock(m_);
    partialAnswer_ = answer;
  }

  mutable std::mutex m_;
  KV0023Faults faults_;
  KV0023Received received_;
  std::map<uint32_t, std::string> keywords_;
  std::map<uint32_t, uint16_t> formats_;
  std::optional<uint32_t> partialAnswer_;
};

// The dual-slot status is written as one byte and read as two: a one-byte write is widened
// before the standard handler sees it.
void WidenDualSlotWrites(Camera& camera, const std::shared_ptr<Operations>& operations) {
  std::optional<OperationSpec> standard = camera.operation(kSetDevicePropValue);
  if (!standard) return;
  OperationSpec spec = *standard;
  spec.handler = [inner = standard->handler, weak = std::weak_ptr<Operations>(operations)](OperationContext& ctx) {
    if (ctx.param(0) != kDualSlotStatus) return inner(ctx);
    if (auto self = weak.lock()) {
      std::lock_guard lock(self->m_);
      self->received_.dualSlotWriteBytes = ctx.request.data.size();
    }
    if (ctx.request.data.size() != 1) return inner(ctx);
    Request widened = ctx.request;
    widened.data.push_back(0);
    OperationContext wide{ctx.state, widened, ctx.hostility};
    return inner(wide);
  };
  camera.set_operation(kSetDevicePropValue, std::move(spec));
}

}  // namespace

std::shared_ptr<KV0023Operations> InstallKV0023Operations(Camera& camera) {
  auto operations = std::make_shared<Operations>();
  WidenDualSlotWrites(camera, operations);
  return operations;
}

}  // namespace sim::families
