/*
 * Packs a camera's kept settings into one block and puts them back from such a block. Install
 * wraps four object operations: each answers for the block itself and passes other requests to the
 * handler it replaced. Reading builds the block afresh from the camera state. Writing takes two
 * steps: SendObjectInfo records the announced size, then SendObject uses it up, checks the whole
 * block and applies it. The mutex guards that size and the two counts.
 */
#include "sim/tether/settings_block.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>
#include <utility>

#include "sim/tether/camera_controls.h"
#include "sim/tether/lens_controls.h"
#include "sim/tether/tether_camera.h"

namespace sim::tether {
namespace {

constexpr uint32_t kBlockHandle = 0;
// The 16 bytes before the version plus its four characters; the model name starts right here.
constexpr size_t kHeaderBytes = 20;
constexpr size_t kVersionAt = 16;
constexpr char kVersion[] = "0100";
constexpr size_t kRecordHeaderBytes = 6;  // code, value length
constexpr uint16_t kDateTime = 0x5011;
constexpr uint16_t kIncompleteTransfer = 0x2007;

// What a host sets for the moment rather than the camera's set-up: the shooting priority, the
// release codes, the request to leave the menu, the live-view magnification, the clock, and what a
// host writes to ask the camera something (the zoom position of a lens query, the properties of a
// list read).
constexpr uint16_t kNotKept[] = {kPriorityMode,     commands::kCaptureFunction, kExtendedCaptureFunction, kForceMode,
                                 kThroughImageZoom, kDateTime,                  kZoomPositionAsked,       commands::kBulkList};

// The writer and the reader of the block share this test, so a setting added to kNotKept is left
// out of new blocks and also makes a block that still names it be refused.
bool Kept(const PropertyModel& p) {
  return p.settable && std::find(std::begin(kNotKept), std::end(kNotKept), p.code) == std::end(kNotKept);
}

// Lowest byte first: 0x5011 in two bytes goes out as 0x11, 0x50.
void PutLE(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// There is no bounds check here: the caller makes sure that at + bytes lies within the input.
uint64_t GetLE(std::span<const uint8_t> in, size_t at, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= uint64_t{in[at + i]} << (8 * i);
  return value;
}

using Restore = std::vector<std::pair<PropertyModel*, PropValue>>;

// The settings a block holds for this camera, or nullopt when it is not a block of this camera's
// model, or a record is cut short, names a setting the camera does not keep or holds a value of
// another data type: such a block changes nothing. The values are the camera's own, so they are
// taken as they were kept, without the form checks of a host's write.
std::optional<Restore> ReadBlock(CameraState& state, std::span<const uint8_t> block) {
  // The length test comes first so that the size and version can be read without running past the
  // end. The size field must match the whole block, its own four bytes included.
  if (block.size() < kHeaderBytes || GetLE(block, 0, 4) != block.size()) return std::nullopt;
  if (std::memcmp(block.data() + kVersionAt, kVersion, 4) != 0) return std::nullopt;
  const auto nameEnd = std::find(block.begin() + kHeaderBytes, block.end(), uint8_t{0});
  // The name must match in full, not just its beginning. The search for its terminator also fixes
  // where the records start: a two-letter name ends at byte 22, and the first record is at 23.
  if (nameEnd == block.end() || !std::equal(block.begin() + kHeaderBytes, nameEnd, state.config.model.begin(),
                                            state.config.model.end()))
    return std::nullopt;
  Restore out;
  for (size_t at = static_cast<size_t>(nameEnd - block.begin()) + 1; at < block.size();) {
    // Here at is below the block's size, so the subtraction cannot wrap. A record takes six bytes
    // and its value: one with a two-byte value that starts at 23 ends at 31.
    if (block.size() - at < kRecordHeaderBytes) return std::nullopt;
    const auto code = static_cast<uint16_t>(GetLE(block, at, 2));
    const uint64_t length = GetLE(block, at + 2, 4);
    at += kRecordHeaderBytes;
    // Compared with the bytes left, rather than by adding length to at, so a huge length cannot
    // overflow the sum. A length equal to the rest is fine: it is the last record.
    if (length > block.size() - at) return std::nullopt;
    PropertyModel* p = state.properties.find(code);
    if (!p || !Kept(*p)) return std::nullopt;
    std::optional<PropValue> value = state.properties.DecodeValue(*p, block.subspan(at, static_cast<size_t>(length)));
    if (!value) return std::nullopt;
    // Values are gathered here and not yet applied, so a bad record later on leaves the camera
    // unchanged. The pointers lead into the camera's own property set and hold while that set
    // keeps its entries in place.
    out.emplace_back(p, std::move(*value));
    at += static_cast<size_t>(length);
  }
  return out;
}

OperationSpec Wrapping(Camera& camera, uint16_t code, DataPhase phase,
                       std::function<std::optional<Response>(OperationContext&)> own) {
  // The handler is looked up now, not when a request comes, so the operation to be wrapped must be
  // installed before this runs. With none there, a request that own turns down is answered
  // OperationNotSupported.
  const std::optional<OperationSpec> before = camera.operation(code);
  OperationHandler next = before ? before->handler : OperationHandler{};
  return OperationSpec{phase, true, [own = std::move(own), next](OperationContext& ctx) {
                         if (std::optional<Response> r = own(ctx)) return *r;
                         return next ? next(ctx) : Response::Code(ptp::rc::OperationNotSupported);
                       }};
}

}  // namespace

std::map<uint16_t, PropValue> KeptSettings(const CameraState& state) {
  std::map<uint16_t, PropValue> out;
  for (uint16_t code : state.properties.codes())
    if (const PropertyModel* p = state.properties.find(code); p && Kept(*p)) out.emplace(code, p->current);
  return out;
}

std::vector<uint8_t> SettingsBlockOf(const CameraState& state) {
  // Byte 16 is where the version goes, so the block starts with exactly that many zeros. Its first
  // four are overwritten once the full size is known.
  std::vector<uint8_t> block(kVersionAt, 0);  // the size goes in last
  for (const char* c = kVersion; *c != '\0'; ++c) block.push_back(static_cast<uint8_t>(*c));
  for (char c : state.config.model) block.push_back(static_cast<uint8_t>(c));
  block.push_back(0);
  for (uint16_t code : state.properties.codes()) {
    const PropertyModel* p = state.properties.find(code);
    if (!p || !Kept(*p)) continue;
    const std::vector<uint8_t> value = state.properties.EncodeValue(*p);
    // The same layout ReadBlock walks: two bytes of code, four of length, then the value. A change
    // to one needs the same change in the other.
    PutLE(block, code, 2);
    PutLE(block, value.size(), 4);
    block.insert(block.end(), value.begin(), value.end());
  }
  // For a two-letter model name and one two-byte setting the size is 20 + 2 + 1 + 8 = 31, stored
  // as 31, 0, 0, 0.
  const uint64_t size = block.size();
  for (int i = 0; i < 4; ++i) block[i] = static_cast<uint8_t>(size >> (8 * i));
  return block;
}

std::shared_ptr<SettingsBlock> SettingsBlock::Install(Camera& camera) {
  auto self = std::make_shared<SettingsBlock>(camera);
  // The handlers hold a weak pointer, so they do not keep the object alive. Once it is gone, each
  // of them passes its requests to the handler it wrapped.
  std::weak_ptr<SettingsBlock> weak = self;

  camera.set_operation(ptp::op::GetObjectInfo,
                       Wrapping(camera, ptp::op::GetObjectInfo, DataPhase::FromCamera,
                                [weak](OperationContext& ctx) -> std::optional<Response> {
                                  if (weak.expired() || ctx.param(0) != kBlockHandle) return std::nullopt;
                                  ObjectInfo info;
                                  info.format = kSettingsBlockFormat;
                                  // The size is measured by building the block, as value lengths
                                  // can vary. GetObject builds it again, so it gives the settings
                                  // of that later moment.
                                  info.compressed_size = static_cast<uint32_t>(SettingsBlockOf(ctx.state).size());
                                  return Response::Data(EncodeObjectInfo(info, ctx.hostility));
                                }));
  camera.set_operation(ptp::op::GetObject, Wrapping(camera, ptp::op::GetObject, DataPhase::FromCamera,
                                                    [weak](OperationContext& ctx) -> std::optional<Response> {
                                                      auto b = weak.lock();
                                                      if (!b || ctx.param(0) != kBlockHandle) return std::nullopt;
                                                      {
                                                        // The lock covers the count alone; the block is
                                                        // built from the camera state after it is released.
                                                        std::lock_guard lock(b->m_);
                                                        ++b->given_;
                                                      }
                                                      return Response::Data(SettingsBlockOf(ctx.state));
                                                    }));
  camera.set_operation(ptp::op::SendObjectInfo,
                       Wrapping(camera, ptp::op::SendObjectInfo, DataPhase::ToCamera,
                                [weak](OperationContext& ctx) -> std::optional<Response> {
                                  auto b = weak.lock();
                                  if (!b) return std::nullopt;
                                  const std::optional<ObjectInfo> info = DecodeObjectInfo(ctx.request.data);
                                  std::lock_guard lock(b->m_);
                                  // Cleared before the new object is looked at. Otherwise an
                                  // object of another format, announced after a block, would have
                                  // its data taken for that block.
                                  b->announced_.reset();
                                  if (!info || info->format != kSettingsBlockFormat) return std::nullopt;
                                  b->announced_ = info->compressed_size;
                                  // An object announced earlier is dropped, since the next
                                  // SendObject now belongs to the block.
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
                                  // An announcement serves one SendObject, even a refused one:
                                  // after a wrong size or a bad block the host must send
                                  // SendObjectInfo again.
                                  b->announced_.reset();
                                  // A block cut short or longer than announced is not taken.
                                  if (ctx.request.data.size() != announced) return Response::Code(kIncompleteTransfer);
                                  std::optional<Restore> settings = ReadBlock(ctx.state, ctx.request.data);
                                  if (!settings) return Response::Code(ptp::rc::InvalidDevicePropValue);
                                  for (auto& [p, value] : *settings) {
                                    // Settings that already hold the value are passed over, so the
                                    // host gets events for real changes alone. The values are
                                    // assigned directly, without calling the property's write
                                    // handler from here.
                                    if (p->current == value) continue;
                                    p->current = std::move(value);
                                    ctx.state.post_event(ptp::ev::DevicePropChanged, {p->code});
                                  }
                                  // Counts each accepted block, also one whose settings all
                                  // matched what the camera already had.
                                  ++b->taken_;
                                  return Response::Code(ptp::rc::OK);
                                }));
  return self;
}

// Goes straight to the camera state, past the GetObject handler, so blocks_given does not rise.
std::vector<uint8_t> SettingsBlock::block() const {
  return camera_.with_state([](const CameraState& state) { return SettingsBlockOf(state); });
}

std::map<uint16_t, PropValue> SettingsBlock::settings() const {
  return camera_.with_state([](const CameraState& state) { return KeptSettings(state); });
}

// The handlers change the counts under this mutex, so reading them takes it too; m_ is mutable to
// allow that in a const method.
uint32_t SettingsBlock::blocks_taken() const {
  std::lock_guard lock(m_);
  return taken_;
}

uint32_t SettingsBlock::blocks_given() const {
  std::lock_guard lock(m_);
  return given_;
}

}  // namespace sim::tether
