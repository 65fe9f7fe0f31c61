#include "sim/tether/settings_block.h"

#include <cstring>

namespace sim::tether {
namespace {

constexpr uint32_t kBlockHandle = 0;
constexpr size_t kSettingsBytes = 4096;
constexpr uint16_t kIncompleteTransfer = 0x2007;

OperationSpec Wrapping(Camera& camera, uint16_t code, DataPhase phase,
                       std::function<std::optional<Response>(OperationContext&)> own) {
  const std::optional<OperationSpec> before = camera.operation(code);
  OperationHandler next = before ? before->handler : OperationHandler{};
  return OperationSpec{phase, true, [own = std::move(own), next](OperationContext& ctx) {
                         if (std::optional<Response> r = own(ctx)) return *r;
                         return next ? next(ctx) : Response::Code(ptp::rc::OperationNotSupported);
                       }};
}

}  // namespace

std::vector<uint8_t> SettingsBlockFor(const std::string& model) {
  constexpr size_t kHeaderBytes = 20;
  // Sized once and filled in place: header, model name with its terminator, settings bytes.
  std::vector<uint8_t> block(kHeaderBytes + model.size() + 1 + kSettingsBytes, 0);
  std::memcpy(block.data() + 16, "0100", 4);
  std::memcpy(block.data() + kHeaderBytes, model.data(), model.size());
  uint8_t* settings = block.data() + kHeaderBytes + model.size() + 1;
  for (size_t i = 0; i < kSettingsBytes; ++i) settings[i] = static_cast<uint8_t>((i * 7 + 3) & 0xFF);
  const uint32_t size = static_cast<uint32_t>(block.size());
  for (int i = 0; i < 4; ++i) block[i] = static_cast<uint8_t>(size >> (8 * i));
  return block;
}

std::shared_ptr<SettingsBlock> SettingsBlock::Install(Camera& camera) {
  auto self = std::make_shared<SettingsBlock>();
  self->block_ = SettingsBlockFor(camera.config().model);
  std::weak_ptr<SettingsBlock> weak = self;

  camera.set_operation(ptp::op::GetObjectInfo,
                       Wrapping(camera, ptp::op::GetObjectInfo, DataPhase::FromCamera,
                                [weak](OperationContext& ctx) -> std::optional<Response> {
                                  auto b = weak.lock();
                                  if (!b || ctx.param(0) != kBlockHandle) return std::nullopt;
                                  ObjectInfo info;
                                  info.format = kSettingsBlockFormat;
                                  std::lock_guard lock(b->m_);
                                  info.compressed_size = static_cast<uint32_t>(b->block_.size());
                                  return Response::Data(EncodeObjectInfo(info, ctx.hostility));
                                }));
  camera.set_operation(ptp::op::GetObject, Wrapping(camera, ptp::op::GetObject, DataPhase::FromCamera,
                                                    [weak](OperationContext& ctx) -> std::optional<Response> {
                                                      auto b = weak.lock();
                                                      if (!b || ctx.param(0) != kBlockHandle) return std::nullopt;
                                                      return Response::Data(b->block());
                                                    }));
  camera.set_operation(ptp::op::SendObjectInfo,
                       Wrapping(camera, ptp::op::SendObjectInfo, DataPhase::ToCamera,
                                [weak](OperationContext& ctx) -> std::optional<Response> {
                                  auto b = weak.lock();
                                  if (!b) return std::nullopt;
                                  const std::optional<ObjectInfo> info = DecodeObjectInfo(ctx.request.data);
                                  std::lock_guard lock(b->m_);
                                  b->announced_.reset();
                                  if (!info || info->format != kSettingsBlockFormat) return std::nullopt;
                                  b->announced_ = info->compressed_size;
                                  ctx.state.pending_object.reset();
                                  return Response{ptp::rc::OK, {0, 0, kBlockHandle}, nullptr, {}};
                                }));
  camera.set_operation(ptp::op::SendObject,
                       Wrapping(camera, ptp::op::SendObject, DataPhase::ToCamera,
                                [weak](OperationContext& ctx) -> std::optional<Response> {
                                  auto b = weak.lock();
                                  if (!b) return std::nullopt;
                                  std::lock_guard lock(b->m_);
                                  if (!b->announced_) return std::nullopt;
                                  const uint32_t announced = *b->announced_;
                                  b->announced_.reset();
                                  // A block cut short or longer than announced is not taken.
                                  if (ctx.request.data.size() != announced) return Response::Code(kIncompleteTransfer);
                                  b->block_ = ctx.request.data;
                                  ++b->taken_;
                                  return Response::Code(ptp::rc::OK);
                                }));
  return self;
}

std::vector<uint8_t> SettingsBlock::block() const {
  std::lock_guard lock(m_);
  return block_;
}

void SettingsBlock::set_block(std::vector<uint8_t> bytes) {
  std::lock_guard lock(m_);
  block_ = std::move(bytes);
}

uint32_t SettingsBlock::blocks_taken() const {
  std::lock_guard lock(m_);
  return taken_;
}

}  // namespace sim::tether
