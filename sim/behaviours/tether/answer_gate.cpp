#include "sim/tether/answer_gate.h"

#include <chrono>
#include <optional>
#include <utility>

namespace sim::tether {
namespace {
// A held request is let go after this even if the test never opens the gate, so a host waiting on
// it is never stuck for good.
constexpr std::chrono::seconds kLongestHold{60};
}  // namespace

AnswerGate::AnswerGate(Camera& camera, uint16_t code) {
  std::optional<OperationSpec> inner = camera.operation(code);
  if (!inner) return;
  OperationSpec spec = *inner;
  spec.handler = [state = state_, handler = std::move(inner->handler)](OperationContext& ctx) {
    {
      std::unique_lock lock(state->m);
      ++state->arrived;
      state->changed.notify_all();
      state->changed.wait_for(lock, kLongestHold, [&] { return state->open; });
    }
    return handler(ctx);
  };
  camera.set_operation(code, std::move(spec));
}

AnswerGate::~AnswerGate() { open(); }

int AnswerGate::arrived() const {
  std::lock_guard lock(state_->m);
  return state_->arrived;
}

void AnswerGate::open() {
  std::lock_guard lock(state_->m);
  state_->open = true;
  state_->changed.notify_all();
}

}  // namespace sim::tether
