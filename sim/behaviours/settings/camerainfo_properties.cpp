#include <string>

#include "property_rows.h"
#include "sim/settings/settings_model.h"

namespace sim::settings {

using namespace rows;

namespace {
// A 13-byte name field: count byte, up to six UTF-16 units.
void PutName(std::vector<uint8_t>& out, const std::string& name) {
  std::vector<uint8_t> field(13, 0);
  if (!name.empty()) {
    field[0] = static_cast<uint8_t>(name.size() + 1);
    for (size_t i = 0; i < name.size() && i < 5; ++i) field[1 + 2 * i] = static_cast<uint8_t>(name[i]);
  }
  out.insert(out.end(), field.begin(), field.end());
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> FolderSuffixBlock(const std::string& suffix, uint32_t number) {
  std::vector<uint8_t> out;
  PutName(out, suffix);
  PutU32(out, number);
  return out;
}

std::vector<uint8_t> FolderListBlock(uint16_t current, const std::vector<FolderRow>& folders) {
  std::vector<uint8_t> out = {static_cast<uint8_t>(folders.size()), static_cast<uint8_t>(folders.size() >> 8),
                              static_cast<uint8_t>(current), static_cast<uint8_t>(current >> 8)};
  for (const FolderRow& f : folders) {
    PutName(out, f.name);
    PutU32(out, f.number);
    PutU32(out, f.maxFrame);
    PutU32(out, f.status);
  }
  return out;
}

std::vector<PropertyModel> CameraInfoProperties() {
  return {
      PropertyModel::Raw(0xD180, RW, FolderSuffixBlock("KVSIM", 100)),
      PropertyModel::Raw(0xD181, RO, FolderListBlock(1, {{"KVSIM", 100, 9999, 0}, {"KVSIM", 101, 42, 1}})),
      PropertyModel::Integer(0xD182, T::Int16, RW, 0).Range(I(0), I(899), I(1)),  // folder priority
      PropertyModel::Text(0xD215, RW, ""),                                       // copyright: author
      PropertyModel::Text(0xD216, RW, ""),                                       // copyright: notice
      PropertyModel::Integer(0xD158, T::Int16, RW, 0).Range(I(-12), I(14), I(1)),  // time difference h
      PropertyModel::Integer(0xD159, T::UInt16, RW, 0).Enumeration({I(0), I(15), I(30), I(45)}),
      PropertyModel::Text(0xD1B0, RW, ""),  // PROM window
      PropertyModel::Text(0xD1B1, RW, ""),  // PROM data
      PropertyModel::Integer(0xD36A, T::UInt32, RO, 0x00010203),  // battery states, body first
      PropertyModel::Text(0xD36B, RO, "80,55,0,100"),             // battery levels
      PropertyModel::Integer(0xD154, T::UInt32, RO, 12345),       // shutter count
      PropertyModel::Integer(0xD16D, T::UInt32, RO, 2345),        // electronic shutter count
      PropertyModel::Integer(0xD310, T::UInt32, RO, 54321),       // total
      PropertyModel::Integer(0xD155, T::UInt32, RO, 1),           // shutter exchanges
  };
}

}  // namespace sim::settings
