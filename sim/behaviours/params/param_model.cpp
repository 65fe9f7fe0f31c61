#include "sim/params/param_model.h"

#include <algorithm>
#include <string>

namespace sim::params {

namespace {

using T = ptp::DataType;
using V = std::vector<PropValue>;
constexpr bool RW = true;

PropValue I(int64_t v) { return PropValue(v); }
PropValue S(std::string v) { return PropValue(std::move(v)); }

PropertyModel U16(uint16_t code, int64_t value) { return PropertyModel::Integer(code, T::UInt16, RW, value); }
PropertyModel I16(uint16_t code, int64_t value) { return PropertyModel::Integer(code, T::Int16, RW, value); }
PropertyModel U32(uint16_t code, int64_t value) { return PropertyModel::Integer(code, T::UInt32, RW, value); }
PropertyModel Str(uint16_t code, std::string value) { return PropertyModel::Text(code, RW, std::move(value)); }

V Numbers(int64_t first, size_t count) {
  V out;
  for (size_t i = 0; i < count; ++i) out.push_back(I(first + static_cast<int64_t>(i)));
  return out;
}

V Texts(size_t count) {
  V out;
  for (size_t i = 0; i < count; ++i) out.push_back(S("T" + std::to_string(i)));
  return out;
}

std::vector<PropertyModel> ParameterProperties() {
  return {
      U16(0x500B, 2).Enumeration(V{I(1), I(2), I(3)}),
      U16(0xD007, 100).Enumeration(V{I(0xFFFF), I(100), I(200), I(300), I(400), I(800)}),
      U16(0xD207, 1).Enumeration(V{I(1), I(2), I(3)}),
      U16(0xD176, 2).Enumeration(V{I(1), I(2)}),
      U16(0x5019, 1000).Enumeration(V{I(1000), I(500), I(750)}),
      U16(0x500C, 2).Enumeration(V{I(1), I(2), I(6)}),
      U16(0xD120, 12).Range(I(1), I(12), I(1)),
      U16(0xD123, 6).Range(I(1), I(7), I(1)),
      PropertyModel::Integer(0x5016, T::UInt8, RW, 10).Enumeration(V{I(10), I(11), I(12), I(14), I(16), I(18), I(20)}),
      U16(0xD01B, 2).Enumeration(V{I(1), I(2)}),
      U16(0xD019, 2).Enumeration(V{I(1), I(2)}),
      U16(0xD17A, 1).Enumeration(V{I(1), I(2)}),
      I16(0xD177, 20000).Range(I(6000), I(20000), I(1)),
      U16(0xD16F, 0).Enumeration(V{I(0), I(1), I(2)}),
      Str(0x5003, "4000x2664")
          .Enumeration(V{S("4000x2664"), S("1234x5678"), S("8736x8736"), S("9552x6368"), S("11648x7768")}),
      Str(0x5006, "300:80:500"),
      Str(0xD179, "300:80:500"),
      Str(0xD395, "10,20,3"),
      Str(0xD347, "1,2,3"),
      Str(0xD1C1, "1.5,-2,90"),
      Str(0xD167, "COMMENT"),
      Str(0xD365, "ABCD"),
      Str(0xD366, "ABC"),
      Str(0xD20B, "KV22-NAME"),
      Str(0xD145, ""),
      Str(0xD146, ""),
      U16(0xD001, 3),
      U16(0xD003, 1),
      U16(0xD004, 1),
      U16(0xD005, 1),
      U16(0xD17B, 0),
      U16(kEnum760, 0).Enumeration(Numbers(0, 760)),
      U16(kEnum761, 0).Enumeration(Numbers(0, 761)),
      Str(kTexts100, "T0").Enumeration(Texts(100)),
      Str(kTexts101, "T0").Enumeration(Texts(101)),
      I16(kRangeSigned, 0).Range(I(-2), I(2), I(1)),
      U16(kRangeSmall, 0).Range(I(0), I(10), I(1)),
      U16(kRangeZoom, 1).Range(I(1), I(0x0305), I(1)),
      // Shutter speeds in the camera's own codes (1/8 to 1/1000 s) and bulb.
      U32(0x500D, 7812).Enumeration(V{I(125000), I(24803), I(7812), I(3906), I(976), I(0xFFF0)}),
      // Exposure compensation on the grid the SDK's converters take (0, 33 and 67 in each hundred), for
      // their tests; the tethering camera lists the steps it really has (sim/tether/camera_controls.h).
      I16(0x5010, 0).Enumeration(V{I(-300), I(-267), I(-233), I(-200), I(-167), I(-133), I(-100), I(-67), I(-33), I(0),
                                   I(33), I(67), I(100), I(133), I(167), I(200), I(233), I(267), I(300)}),
  };
}

// Adds `from` to the model; `replace` decides whether a property the model has already is replaced.
void AddAll(std::vector<PropertyModel>& into, std::vector<PropertyModel> from, bool replace) {
  for (PropertyModel& p : from) {
    auto same = std::find_if(into.begin(), into.end(), [&](const PropertyModel& q) { return q.code == p.code; });
    if (same == into.end()) {
      into.push_back(std::move(p));
    } else if (replace) {
      *same = std::move(p);
    }
  }
}

}  // namespace

std::vector<PropertyModel> SetupResetProperties() {
  std::vector<PropertyModel> out;
  for (uint16_t code : {0xD332, 0xD333, 0xD33F, 0xD340, 0xD36E, 0xD103, 0xD371, 0xD108, 0xD358, 0xD15B, 0xD361,
                        0xD362, 0xD00A, 0xD363, 0xD106, 0xD35F, 0xD15A, 0xD355, 0xD113, 0xD136, 0xD364})
    out.push_back(U16(code, code & 0xF));
  // The exposure preview (the set-up group's display mode): exposure and white balance, white
  // balance only, off; the cameras that list their own capabilities offer the three.
  out.push_back(U16(0xD359, 1).Enumeration(V{I(1), I(2), I(3)}));
  for (uint16_t code : {0xD35A, 0xD35B}) out.push_back(I16(code, -1));
  for (uint16_t code : {0xD36F, 0xD370, 0xD306}) out.push_back(U32(code, 100000));
  for (uint16_t code : {0xD375, 0xD376, 0xD377, 0xD378, 0xD365, 0xD366}) out.push_back(Str(code, "ABC"));
  return out;
}

// The drive mode a camera comes with: single frames (continuous high, 2, would open a burst at every
// release).
constexpr uint16_t kDriveModeCode = 0xD201;
constexpr int64_t kSingleDrive = 4;

std::vector<PropertyModel> MenuResetProperties() {
  std::vector<PropertyModel> out;
  for (uint16_t code : {0x500C, 0x5012, 0xD01D, 0x5007, 0xD201, 0xD34F, 0xD34E, 0xD018, 0xD007, 0xD001, 0x5005,
                        0xD017, 0xD020, 0x501C, 0xD02A, 0xD02B, 0xD02C, 0xD02D, 0xD34B, 0xD10B, 0xD10A, 0xD34A,
                        0xD01C, 0xD343, 0xD344, 0xD351, 0xD112, 0xD350, 0xD34D, 0xD115, 0xD116, 0xD322})
    out.push_back(U16(code, code == kDriveModeCode ? kSingleDrive : 2));
  for (uint16_t code : {0x5010, 0xD00B, 0xD00C, 0xD008, 0xD320, 0xD321, 0x5015, 0xD205}) out.push_back(I16(code, -3));
  out.push_back(U32(0x500D, 7812));
  out.push_back(U32(0xD117, 1234));
  out.push_back(PropertyModel::Integer(0x500F, T::Int32, RW, 400));
  for (uint16_t code : {0xD347, 0xD372, 0xD373, 0xD374, 0xD395, 0x5003}) out.push_back(Str(code, "1,2,3"));
  return out;
}

void AddParameterProperties(CameraConfig& config, const std::set<uint16_t>& absent) {
  AddAll(config.properties, ParameterProperties(), true);
  AddAll(config.properties, MenuResetProperties(), false);
  AddAll(config.properties, SetupResetProperties(), false);
  for (uint16_t code : absent) {
    std::erase_if(config.properties, [code](const PropertyModel& p) { return p.code == code; });
  }
}

void RefuseAsBusy(Camera& camera, std::set<uint16_t> codes) {
  OperationSpec spec;
  spec.phase = DataPhase::FromCamera;
  spec.needs_session = true;
  spec.handler = [codes = std::move(codes)](OperationContext& ctx) {
    const auto code = static_cast<uint16_t>(ctx.param(0));
    if (codes.count(code)) return Response::Code(ptp::rc::DeviceBusy);
    PropertyModel* p = ctx.state.properties.find(code);
    if (!p) return Response::Code(ptp::rc::DevicePropNotSupported);
    auto b = ctx.state.property_behaviours.find(code);
    if (b != ctx.state.property_behaviours.end() && b->second.on_get) b->second.on_get(ctx.state, *p);
    return Response::Data(ctx.state.properties.EncodeValue(*p, ctx.hostility));
  };
  camera.set_operation(ptp::op::GetDevicePropValue, std::move(spec));
}

}  // namespace sim::params
