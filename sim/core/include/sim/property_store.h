#pragma once
// Device properties of the simulated camera, built from a model description: data type, GetSet,
// form (none, range, enumeration), factory default and current value; integer, string and raw values.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "sim/dataset.h"
#include "sim/ptp_codes.h"

namespace sim {

// Integers are kept widened by their data type (sign-extended for signed types).
using PropValue = std::variant<int64_t, std::string, std::vector<uint8_t>>;

struct PropertyModel {
  uint16_t code = 0;
  uint16_t data_type = 0;
  bool settable = false;  // the GetSet byte
  ptp::Form form = ptp::Form::None;
  PropValue factory_default;
  PropValue current;
  PropValue minimum, maximum, step;  // range form
  std::vector<PropValue> values;     // enumeration form
  bool takes_unlisted = false;       // the description advertises a list, any value is taken

  static PropertyModel Integer(uint16_t code, ptp::DataType type, bool settable, int64_t value);
  static PropertyModel Text(uint16_t code, bool settable, std::string value);
  static PropertyModel Raw(uint16_t code, bool settable, std::vector<uint8_t> value);
  PropertyModel& Range(PropValue min, PropValue max, PropValue step);
  PropertyModel& Enumeration(std::vector<PropValue> allowed);
  PropertyModel& Current(PropValue value);
  PropertyModel& TakesUnlisted() { takes_unlisted = true; return *this; }
  bool is_string() const { return data_type == static_cast<uint16_t>(ptp::DataType::String); }
  bool is_raw() const { return data_type == static_cast<uint16_t>(ptp::DataType::UInt8Array); }
};

class PropertyStore {
 public:
  void add(PropertyModel property);  // replaces a property of the same code
  PropertyModel* find(uint16_t code);
  const PropertyModel* find(uint16_t code) const;
  std::vector<uint16_t> codes() const;  // in model order

  std::vector<uint8_t> EncodeDesc(const PropertyModel& p, Hostility hostility = {}) const;
  std::vector<uint8_t> EncodeValue(const PropertyModel& p, Hostility hostility = {}) const;
  // The value a host sent for p, or nullopt when the data does not fit its data type.
  std::optional<PropValue> DecodeValue(const PropertyModel& p, std::span<const uint8_t> data) const;
  // OK when value fits p's form, else InvalidDevicePropValue.
  uint16_t CheckForm(const PropertyModel& p, const PropValue& value) const;
  void ResetAll();

 private:
  std::vector<PropertyModel> properties_;
};

}  // namespace sim
