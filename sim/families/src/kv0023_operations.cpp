// The KV0023 family's vendor operations, their datasets and hostile forms, and its one-byte
// dual-slot write.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "sim/families/kv0023.h"

namespace sim::families {
namespace {

constexpr uint16_t kSetDevicePropValue = 0x1016;
constexpr uint16_t kDualSlotStatus = 0xD3AC;
constexpr uint16_t OP_OBJECT_INFO_64 = 0x9008, OP_SEND_OBJECT_INFO = 0x900C, OP_SEND_OBJECT = 0x900D,
                   OP_SEND_PARTIAL = 0x901D, OP_PROP_DESC_ALL = 0x902B, OP_SEARCH_DESC = 0x9050,
                   OP_SEARCH_SET = 0x9051, OP_SEARCH_GET = 0x9052, OP_COUNT_BY_DATE = 0x9053,
                   OP_EXTENSION_INFO = 0x9054, OP_EXTENSION_THUMB = 0x9055, OP_EXTENSION_PARTIAL = 0x9056,
                   OP_CAMERA_EVENT = 0x9060;
constexpr size_t kExtensionInfoSize = 1076, kDescRecordSize = 1306, kDescRecords = 256, kSearchSlots = 256,
                 kSearchSlotSize = 18, kByDateRecords = 30000;
constexpr uint32_t kHostileCount = 40000;

void Put(std::vector<uint8_t>& out, size_t at, uint64_t v, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutText(std::vector<uint8_t>& out, size_t at, const std::string& text, size_t field, bool fill) {
  const size_t n = fill ? field : std::min(text.size(), field - 1);
  for (size_t i = 0; i < n; ++i) out[at + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : 'A';
}
int64_t Int(const PropValue& v) { return std::holds_alternative<int64_t>(v) ? std::get<int64_t>(v) : 0; }
std::string Text(const PropValue& v) { return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : ""; }

// One search-mode setting of the camera.
struct SearchSetting {
  uint32_t type;
  uint16_t code;
  uint64_t value;
};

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

  KV0023Faults faults() const {
    std::lock_guard lock(m_);
    return faults_;
  }

  // 0x9054: header, object name, capture date, modification date, keywords, each 256 bytes.
  Response ExtensionInfo(OperationContext& ctx) {
    const StoredObject* o = ctx.state.objects.find(ctx.param(0));
    if (!o) return Response::Code(ptp::rc::InvalidObjectHandle);
    std::lock_guard lock(m_);
    std::vector<uint8_t> out(kExtensionInfoSize, 0);
    const ObjectInfo& i = o->info;
    Put(out, 0, i.storage_id, 4);
    Put(out, 4, formats_.count(o->handle) ? formats_[o->handle] : i.format, 2);
    Put(out, 8, i.compressed_size, 4);
    Put(out, 12, i.thumb_format, 2);
    Put(out, 14, i.thumb_size, 4);
    Put(out, 18, i.thumb_width, 4);
    Put(out, 22, i.thumb_height, 4);
    Put(out, 26, i.image_width, 4);
    Put(out, 30, i.image_height, 4);
    const bool fill = faults_.unterminatedTexts;
    PutText(out, 52, i.filename, 256, fill);
    PutText(out, 308, i.capture_date, 256, fill);
    PutText(out, 564, i.modification_date, 256, fill);
    PutText(out, 820, keywords_.count(o->handle) ? keywords_[o->handle] : "Orientation:1 Rating:0", 256, fill);
    if (faults_.shortReplies) out.resize(10);
    return Response::Data(std::move(out));
  }

  // 0x9053: records of 19-byte date texts and counts, from the requested offset.
  Response CountsByDate(OperationContext& ctx) {
    std::lock_guard lock(m_);
    received_.byDateParams = {ctx.param(0), ctx.param(1)};
    static const char* const kDates[] = {"2026-12-24", "2026-12-25", "2026-12-26"};
    const uint32_t from = std::min<uint32_t>(ctx.param(0), 3), wanted = std::min<uint32_t>(ctx.param(1), kByDateRecords);
    const uint32_t n = std::min<uint32_t>(3 - from, wanted);
    std::vector<uint8_t> out(4 + n * 23, 0);
    Put(out, 0, faults_.countsPastRoom ? kHostileCount : n, 4);
    for (uint32_t k = 0; k < n; ++k) {
      PutText(out, 4 + k * 23, kDates[from + k], 19, faults_.unterminatedTexts);
      Put(out, 4 + k * 23 + 19, 10 * (from + k + 1), 4);
    }
    if (faults_.shortReplies) out.resize(2);
    return Response::Data(std::move(out));
  }

  // 0x902B: one description record per property, 256 at most.
  Response Descriptions(OperationContext& ctx, const std::vector<const PropertyModel*>& properties) {
    std::vector<uint8_t> out(4 + kDescRecords * kDescRecordSize, 0);
    const size_t n = std::min(properties.size(), kDescRecords);
    const KV0023Faults f = faults();
    Put(out, 0, f.countsPastRoom ? 300 : n, 4);
    for (size_t k = 0; k < n; ++k) DescribeInto(out, 4 + k * kDescRecordSize, *properties[k], f);
    if (f.shortReplies) out.resize(100);
    (void)ctx;
    return Response::Data(std::move(out));
  }

  Response AllDescriptions(OperationContext& ctx) {
    std::vector<const PropertyModel*> properties;
    for (uint16_t code : ctx.state.properties.codes())
      if (const PropertyModel* p = ctx.state.properties.find(code); p && !p->is_raw()) properties.push_back(p);
    return Descriptions(ctx, properties);
  }

  Response SearchDescriptions(OperationContext& ctx) {
    std::vector<PropertyModel> models;
    {
      std::lock_guard lock(m_);
      for (const SearchSetting& s : search_) {
        if (s.type == 0xFFFF) {
          models.push_back(PropertyModel::Text(s.code, true, "text").Enumeration({std::string("a"), std::string("b")}));
        } else {
          models.push_back(PropertyModel::Integer(s.code, static_cast<ptp::DataType>(s.type), true,
                                                  static_cast<int64_t>(s.value))
                               .Range(int64_t{0}, int64_t{10}, int64_t{1}));
        }
      }
    }
    std::vector<const PropertyModel*> properties;
    for (const PropertyModel& m : models) properties.push_back(&m);
    return Descriptions(ctx, properties);
  }

  Response SearchSet(OperationContext& ctx) {
    std::lock_guard lock(m_);
    received_.searchSet = ctx.request.data;
    const auto& d = ctx.request.data;
    if (d.size() < 4) return Response::Code(ptp::rc::InvalidParameter);
    const uint32_t count = static_cast<uint32_t>(d[0] | d[1] << 8 | d[2] << 16 | d[3] << 24);
    std::vector<SearchSetting> settings;
    for (uint32_t k = 0; k < count && 4 + (k + 1) * kSearchSlotSize <= d.size(); ++k) {
      const uint8_t* s = d.data() + 4 + k * kSearchSlotSize;
      SearchSetting setting{static_cast<uint32_t>(s[4] | s[5] << 8 | s[6] << 16 | s[7] << 24),
                            static_cast<uint16_t>(s[8] | s[9] << 8), 0};
      for (int b = 0; b < 8; ++b) setting.value |= uint64_t{s[10 + b]} << (8 * b);
      settings.push_back(setting);
    }
    search_ = std::move(settings);
    return Response::Code(ptp::rc::OK);
  }

  Response SearchGet(OperationContext&) {
    std::lock_guard lock(m_);
    std::vector<uint8_t> out(4 + kSearchSlots * kSearchSlotSize, 0);
    Put(out, 0, faults_.countsPastRoom ? kHostileCount : search_.size(), 4);
    static constexpr uint32_t kSizes[] = {0, 1, 1, 2, 2, 4, 4, 8, 8};
    for (size_t k = 0; k < search_.size() && k < kSearchSlots; ++k) {
      const SearchSetting& s = search_[k];
      const size_t at = 4 + k * kSearchSlotSize;
      // A text value is carried as its bytes (at most 8 of them), never as an address.
      Put(out, at, s.type <= 8 ? kSizes[s.type] : 8, 4);
      Put(out, at + 4, s.type, 4);
      Put(out, at + 8, s.code, 2);
      Put(out, at + 10, s.value, 8);
    }
    if (faults_.shortReplies) out.resize(3);
    return Response::Data(std::move(out));
  }

  Response Received(OperationContext& ctx, std::vector<uint8_t> KV0023Received::*field) {
    std::lock_guard lock(m_);
    received_.*field = ctx.request.data;
    return Response::Code(ptp::rc::OK);
  }

  Response SendObjectInfo(OperationContext& ctx) {
    Response r = Received(ctx, &KV0023Received::objectInfo);
    r.params = {0x00010001, 0, 0x7000};  // storage, parent, the object it will be
    return r;
  }

  Response SendPartial(OperationContext& ctx) {
    std::lock_guard lock(m_);
    received_.partial = ctx.request.data;
    received_.partialOffset = ctx.param(0);
    Response r = Response::Code(ptp::rc::OK);
    r.params = {partialAnswer_.value_or(static_cast<uint32_t>(ctx.request.data.size()))};
    return r;
  }

  // 0x9008: the ObjectInfo dataset with a 64-bit object size.
  Response ObjectInfo64(OperationContext& ctx) {
    const StoredObject* o = ctx.state.objects.find(ctx.param(0));
    if (!o) return Response::Code(ptp::rc::InvalidObjectHandle);
    std::lock_guard lock(m_);
    const ObjectInfo& i = o->info;
    DatasetWriter w;
    w.u32(i.storage_id), w.u16(i.format), w.u16(i.protection), w.u64(i.compressed_size), w.u16(i.thumb_format);
    w.u32(i.thumb_size), w.u32(i.thumb_width), w.u32(i.thumb_height), w.u32(i.image_width), w.u32(i.image_height);
    w.u32(i.bit_depth), w.u32(i.parent), w.u16(i.association_type), w.u32(i.association_desc), w.u32(i.sequence);
    w.string(i.filename), w.string(i.capture_date), w.string(i.modification_date);
    w.string(keywords_.count(o->handle) ? keywords_[o->handle] : "Orientation:1 Duration:0");
    std::vector<uint8_t> out = w.take();
    if (faults_.shortReplies) out.resize(20);
    return Response::Data(std::move(out));
  }

  mutable std::mutex m_;
  KV0023Faults faults_;
  KV0023Received received_;
  std::map<uint32_t, std::string> keywords_;
  std::map<uint32_t, uint16_t> formats_;
  std::optional<uint32_t> partialAnswer_;
  std::vector<SearchSetting> search_ = {{4, 0xD3B1, 2}, {6, 0xD3B2, 0xFFFFFFFF}, {8, 0xD3B3, 0x1122334455667788}};

 private:
  static void DescribeInto(std::vector<uint8_t>& out, size_t at, const PropertyModel& p, const KV0023Faults& f) {
    Put(out, at, p.code, 2);
    Put(out, at + 2, p.data_type, 4);
    out[at + 6] = p.settable ? 1 : 0;
    const uint32_t form = static_cast<uint32_t>(p.form);
    if (p.is_string()) {
      PutText(out, at + 10, Text(p.factory_default), 256, f.unterminatedTexts);
      PutText(out, at + 266, Text(p.current), 256, f.unterminatedTexts);
      Put(out, at + 522, form, 4);
      PutText(out, at + 526, Text(p.minimum), 256, false);
      PutText(out, at + 782, Text(p.maximum), 256, false);
      PutText(out, at + 1038, Text(p.step), 256, false);
      Put(out, at + 1294, f.countsPastRoom ? 65535 : p.values.size(), 4);
      return;
    }
    Put(out, at + 10, static_cast<uint64_t>(Int(p.factory_default)), 4);
    Put(out, at + 14, static_cast<uint64_t>(Int(p.current)), 4);
    Put(out, at + 18, form, 4);
    Put(out, at + 22, static_cast<uint64_t>(Int(p.minimum)), 4);
    Put(out, at + 26, static_cast<uint64_t>(Int(p.maximum)), 4);
    Put(out, at + 30, static_cast<uint64_t>(Int(p.step)), 4);
    const size_t n = std::min<size_t>(p.values.size(), (kDescRecordSize - 38) / 4);
    Put(out, at + 34, f.countsPastRoom ? 65535 : n, 4);
    for (size_t k = 0; k < n; ++k) Put(out, at + 38 + 4 * k, static_cast<uint64_t>(Int(p.values[k])), 4);
  }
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
  std::weak_ptr<Operations> weak = operations;
  auto add = [&](uint16_t code, DataPhase phase, Response (Operations::*member)(OperationContext&)) {
    camera.set_operation(code, OperationSpec{phase, true, [weak, member](OperationContext& ctx) {
                                               auto self = weak.lock();
                                               return self ? ((*self).*member)(ctx) : Response::Code(ptp::rc::GeneralError);
                                             }});
  };
  using D = DataPhase;
  add(OP_EXTENSION_INFO, D::FromCamera, &Operations::ExtensionInfo);
  add(OP_COUNT_BY_DATE, D::FromCamera, &Operations::CountsByDate);
  add(OP_PROP_DESC_ALL, D::FromCamera, &Operations::AllDescriptions);
  add(OP_SEARCH_DESC, D::FromCamera, &Operations::SearchDescriptions);
  add(OP_SEARCH_SET, D::ToCamera, &Operations::SearchSet);
  add(OP_SEARCH_GET, D::FromCamera, &Operations::SearchGet);
  add(OP_SEND_OBJECT_INFO, D::ToCamera, &Operations::SendObjectInfo);
  add(OP_SEND_PARTIAL, D::ToCamera, &Operations::SendPartial);
  add(OP_OBJECT_INFO_64, D::FromCamera, &Operations::ObjectInfo64);
  camera.set_operation(OP_SEND_OBJECT, OperationSpec{D::ToCamera, true, [weak](OperationContext& ctx) {
                                                       auto self = weak.lock();
                                                       return self ? self->Received(ctx, &KV0023Received::object)
                                                                   : Response::Code(ptp::rc::GeneralError);
                                                     }});
  camera.set_operation(OP_CAMERA_EVENT, OperationSpec{D::ToCamera, true, [weak](OperationContext& ctx) {
                                                        auto self = weak.lock();
                                                        return self ? self->Received(ctx, &KV0023Received::event)
                                                                    : Response::Code(ptp::rc::GeneralError);
                                                      }});
  // The thumbnail and a part of an object go out as the stored bytes.
  camera.set_operation(OP_EXTENSION_THUMB, OperationSpec{D::FromCamera, true, [](OperationContext& ctx) {
                                                           const StoredObject* o = ctx.state.objects.find(ctx.param(0));
                                                           if (!o || !o->thumbnail) return Response::Code(ptp::rc::InvalidObjectHandle);
                                                           return Response{ptp::rc::OK, {}, o->thumbnail, {}};
                                                         }});
  camera.set_operation(OP_EXTENSION_PARTIAL, OperationSpec{D::FromCamera, true, [](OperationContext& ctx) {
                                                             const StoredObject* o = ctx.state.objects.find(ctx.param(0));
                                                             if (!o || !o->content) return Response::Code(ptp::rc::InvalidObjectHandle);
                                                             const uint64_t offset = uint64_t{ctx.param(1)} | uint64_t{ctx.param(3)} << 32;
                                                             return Response{ptp::rc::OK, {}, SliceBytes(o->content, offset, ctx.param(2)), {}};
                                                           }});
  return operations;
}

}  // namespace sim::families
