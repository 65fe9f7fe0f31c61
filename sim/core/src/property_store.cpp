/*
 * Describes device properties and holds their values, with the conversions between stored values
 * and PTP bytes. The factories set the data type first, because Range, Enumeration and Current use
 * it to bring integers into one stored form. To apply a host's write, the caller runs DecodeValue,
 * then CheckForm, and assigns the current value itself; neither call changes the store.
 */
#include "sim/property_store.h"

#include <algorithm>

namespace sim {

PropertyModel PropertyModel::Integer(uint16_t code, ptp::DataType type, bool settable, int64_t value) {
  PropertyModel p;
  p.code = code;
  p.data_type = static_cast<uint16_t>(type);
  p.settable = settable;
  // The factory default and the current value start out equal; a later Current separates them.
  p.factory_default = p.current = WidenByType(static_cast<uint64_t>(value), p.data_type);
  return p;
}

PropertyModel PropertyModel::Text(uint16_t code, bool settable, std::string value) {
  PropertyModel p;
  p.code = code;
  p.data_type = static_cast<uint16_t>(ptp::DataType::String);
  p.settable = settable;
  p.factory_default = p.current = std::move(value);
  return p;
}

PropertyModel PropertyModel::Raw(uint16_t code, bool settable, std::vector<uint8_t> value) {
  PropertyModel p;
  p.code = code;
  p.data_type = static_cast<uint16_t>(ptp::DataType::UInt8Array);
  p.settable = settable;
  p.factory_default = p.current = std::move(value);
  return p;
}

namespace {
// Model rows may write an INT16 value as 0xFFFE or as -2: both mean the same stored value.
PropValue Normalised(const PropertyModel& p, PropValue v) {
  // A non-integer value, or a property whose type has no integer size, passes through unchanged.
  if (auto* n = std::get_if<int64_t>(&v); n && IntegerSize(p.data_type) != 0)
    *n = WidenByType(static_cast<uint64_t>(*n), p.data_type);
  return v;
}
}  // namespace

PropertyModel& PropertyModel::Range(PropValue min, PropValue max, PropValue step_size) {
  form = ptp::Form::Range;
  minimum = Normalised(*this, std::move(min));
  maximum = Normalised(*this, std::move(max));
  step = Normalised(*this, std::move(step_size));
  return *this;
}

PropertyModel& PropertyModel::Enumeration(std::vector<PropValue> allowed) {
  form = ptp::Form::Enumeration;
  // A repeated call replaces the earlier list instead of extending it.
  values.clear();
  for (auto& v : allowed) values.push_back(Normalised(*this, std::move(v)));
  return *this;
}

PropertyModel& PropertyModel::Current(PropValue value) {
  current = Normalised(*this, std::move(value));
  return *this;
}

// An existing code is overwritten in its place, so codes() keeps its order. ReplaceProperty
// differs: it moves the property to the end and returns the old current value.
void PropertyStore::add(PropertyModel property) {
  if (PropertyModel* existing = find(property.code)) {
    *existing = std::move(property);
    return;
  }
  properties_.push_back(std::move(property));
}

PropertyModel* PropertyStore::find(uint16_t code) {
  auto it = std::find_if(properties_.begin(), properties_.end(), [&](const auto& p) { return p.code == code; });
  return it == properties_.end() ? nullptr : &*it;
}

// The cast lets both overloads share one search, which modifies nothing.
const PropertyModel* PropertyStore::find(uint16_t code) const {
  return const_cast<PropertyStore*>(this)->find(code);
}

std::vector<uint16_t> PropertyStore::codes() const {
  std::vector<uint16_t> out;
  for (const auto& p : properties_) out.push_back(p.code);
  return out;
}

namespace {
void WriteValue(DatasetWriter& w, const PropertyModel& p, const PropValue& v) {
  if (p.is_string()) {
    w.string(std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string());
  } else if (p.is_raw()) {
    if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&v)) w.bytes(*bytes);
  } else {
    // A value of the wrong kind is written as 0, so the field keeps its width and later fields
    // stay in position.
    const int64_t n = std::holds_alternative<int64_t>(v) ? std::get<int64_t>(v) : 0;
    // The cast keeps the two's complement bits: -2 becomes 0xFFFFFFFFFFFFFFFE, whose low 16 bits
    // are 0xFFFE.
    w.uint_of_size(static_cast<uint64_t>(n), IntegerSize(p.data_type));
  }
}
}  // namespace

std::vector<uint8_t> PropertyStore::EncodeDesc(const PropertyModel& p, Hostility hostility) const {
  DatasetWriter w(hostility);
  w.u16(p.code);
  w.u16(p.data_type);
  w.u8(p.settable ? 1 : 0);
  WriteValue(w, p, p.factory_default);
  WriteValue(w, p, p.current);
  w.u8(static_cast<uint8_t>(p.form));
  if (p.form == ptp::Form::Range) {
    WriteValue(w, p, p.minimum);
    WriteValue(w, p, p.maximum);
    WriteValue(w, p, p.step);
  } else if (p.form == ptp::Form::Enumeration) {
    // With hostility.counts set, the announced count is 0xFFFF while the loop still writes just
    // the real values, which gives a host a deliberately false count to cope with.
    w.u16(hostility.counts ? 0xFFFF : static_cast<uint16_t>(p.values.size()));
    for (const auto& v : p.values) WriteValue(w, p, v);
  }
  return w.take();
}

std::vector<uint8_t> PropertyStore::EncodeValue(const PropertyModel& p, Hostility hostility) const {
  DatasetWriter w(hostility);
  WriteValue(w, p, p.current);
  return w.take();
}

std::optional<PropValue> PropertyStore::DecodeValue(const PropertyModel& p, std::span<const uint8_t> data) const {
  // Raw properties accept any length, including none.
  if (p.is_raw()) return std::vector<uint8_t>(data.begin(), data.end());
  DatasetReader r(data);
  if (p.is_string()) {
    std::string text = r.string();
    // An empty payload is refused here, which keeps it distinct from an encoded empty string.
    if (!r.ok() || data.empty()) return std::nullopt;
    return text;
  }
  const size_t size = IntegerSize(p.data_type);
  // The payload must match the type's width exactly: a UInt16 takes two bytes, and one or three
  // are refused.
  if (size == 0 || data.size() != size) return std::nullopt;
  return WidenByType(r.uint_of_size(size), p.data_type);
}

uint16_t PropertyStore::CheckForm(const PropertyModel& p, const PropValue& value) const {
  if (p.form == ptp::Form::Enumeration && !p.takes_unlisted) {
    // Equality works because the listed values and the decoded value have both been widened by the
    // same data type.
    const bool listed = std::find(p.values.begin(), p.values.end(), value) != p.values.end();
    return listed ? ptp::rc::OK : ptp::rc::InvalidDevicePropValue;
  }
  if (p.form == ptp::Form::Range && std::holds_alternative<int64_t>(value)) {
    const int64_t v = std::get<int64_t>(value);
    const auto* min = std::get_if<int64_t>(&p.minimum);
    const auto* max = std::get_if<int64_t>(&p.maximum);
    const auto* step = std::get_if<int64_t>(&p.step);
    if (min && v < *min) return ptp::rc::InvalidDevicePropValue;
    if (max && v > *max) return ptp::rc::InvalidDevicePropValue;
    // Steps count from the minimum, not from zero. With minimum -3000 and step 100, -2900 gives
    // 100 and passes, while -2950 gives 50 and is refused. The test for a positive step also
    // prevents a division by zero.
    if (min && step && *step > 0 && (v - *min) % *step != 0) return ptp::rc::InvalidDevicePropValue;
  }
  return ptp::rc::OK;
}

// Read-only properties are reset too, and no event is posted from here.
void PropertyStore::ResetAll() {
  for (auto& p : properties_) p.current = p.factory_default;
}

}  // namespace sim
