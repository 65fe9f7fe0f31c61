#include <string>
#include <vector>

#include "sim/older/older_camera.h"

namespace sim::older {

namespace {

using T = ptp::DataType;
constexpr bool RW = true;
constexpr bool RO = false;
PropValue I(int64_t v) { return v; }
PropValue S(const char* text) { return std::string(text); }
constexpr uint16_t kRequestProperty = 0xD17F;

std::vector<PropertyModel> OlderProperties() {
  return {
      // The live-view zoom in the camera's own values.
      PropertyModel::Integer(0xD01B, T::UInt16, RW, 5).Enumeration({I(5), I(6), I(7), I(9), I(10)}),
      // Focus limiter: "position,mode" strings, and the limiter switch.
      PropertyModel::Text(0xD225, RW, "100,1").Enumeration({S("100,1"), S("100,2"), S("200,1")}),
      PropertyModel::Integer(0xD390, T::UInt16, RW, 0).Enumeration({I(0), I(1), I(2)}),
      // Focus-area ranges: the smallest and the largest "x,y,size".
      PropertyModel::Text(0xD395, RW, "1,1,1").Enumeration({S("1,1,1"), S("7,5,3")}),
      PropertyModel::Text(0xD347, RW, "0,0,2").Enumeration({S("0,0,2"), S("12,8,6")}),
      // AF mode and focus position.
      PropertyModel::Integer(0x501C, T::UInt16, RW, 1).Enumeration({I(1), I(2), I(3)}),
      PropertyModel::Integer(0xD171, T::Int16, RW, 0).Range(I(-500), I(500), I(1)),
      // Function-lock categories: a list of two, the second the mask of lockable functions.
      PropertyModel::Integer(0xD36F, T::UInt32, RW, 0).Enumeration({I(0), I(0x5)}),
      PropertyModel::Integer(0xD370, T::UInt32, RW, 0).Enumeration({I(0), I(0x12)}),
      PropertyModel::Integer(0xD306, T::UInt32, RW, 0).Enumeration({I(0), I(0x80000001)}),
      // White balance and its fine tune, described as unsigned ranges.
      PropertyModel::Integer(0x5005, T::UInt16, RW, 2)
          .Enumeration({I(2), I(3), I(4), I(6), I(8), I(0x8001), I(0x8004), I(0x8006)}),
      PropertyModel::Integer(0xD00B, T::UInt16, RW, 0).Range(I(0), I(18), I(1)),
      PropertyModel::Integer(0xD00C, T::UInt16, RW, 0).Range(I(0), I(18), I(1)),
      // The one-value sensitivity fine tune and the gain curve of the single-card camera.
      PropertyModel::Integer(0xD221, T::UInt16, RW, 0).Range(I(0), I(8192), I(1)),
      PropertyModel::Text(0xD21F, RO, "4095,2048,1024,512"),
      PropertyModel::Text(0xD220, RW, ""),
      // Custom setting, custom display, grain effect, image size.
      PropertyModel::Integer(0xD34C, T::UInt16, RW, 1).Range(I(1), I(7), I(1)),
      PropertyModel::Integer(0xD36E, T::UInt32, RW, 0).Range(I(0), I(0xFFFF), I(1)),
      PropertyModel::Integer(0xD023, T::UInt16, RW, 1).Enumeration({I(1), I(2), I(3), I(4), I(5), I(6), I(7)}),
      PropertyModel::Text(0x5003, RW, "8256x5504"),
      PropertyModel::Integer(0xD16F, T::UInt16, RW, 1).Enumeration({I(1), I(2)}),
      // Time difference, reset and format requests.
      PropertyModel::Integer(0xD158, T::Int16, RW, 0).Range(I(-12), I(14), I(1)),
      PropertyModel::Integer(0xD159, T::UInt16, RW, 0).Enumeration({I(0), I(15), I(30), I(45)}),
      PropertyModel::Integer(0xD17F, T::UInt16, RW, 0).Range(I(0), I(8), I(1)),
      // Batteries: states of body, grip and second grip in bytes 0 to 2, and their ratios.
      PropertyModel::Integer(0xD36A, T::UInt32, RO, 0x00010203),
      PropertyModel::Text(0xD36B, RO, "80,55,0"),
      // Media: the card status (low byte slot 1, high byte slot 2) and its capacity fields.
      PropertyModel::Integer(0xD211, T::UInt16, RO, 0x0101),
      PropertyModel::Text(0xD20D, RO, "10,64,2000,9,20,128,4000,10"),
      // Shutter counts.
      PropertyModel::Integer(0xD154, T::UInt32, RO, 12345),
      PropertyModel::Integer(0xD310, T::UInt32, RO, 54321),
      PropertyModel::Integer(0xD155, T::UInt32, RO, 1),
      // Image quality, film simulation and sharpness, whose writes change other settings.
      PropertyModel::Integer(0xD018, T::UInt16, RW, 2).Enumeration({I(1), I(2), I(3), I(4)}),
      PropertyModel::Integer(0x5015, T::Int16, RW, 0).Range(I(-4), I(4), I(1)),
  };
}

}  // namespace

void AddOlderProperties(Camera& camera) {
  camera.with_state([](CameraState& state) {
    for (PropertyModel& model : OlderProperties()) state.properties.add(std::move(model));
    // Their requests property takes every request (a format acts only by FormatBehaviour).
    state.property_behaviours.erase(kRequestProperty);
  });
}

}  // namespace sim::older
