// The model-common settings through ZAMOAPI.bundle against the simulated camera, on both links:
// values written on the wire and read back, with the converting settings' edge cases.
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

#include "command_behaviours.h"
#include "front_camera_fixture.h"
#include "common/setting_table.h"

namespace {

using sim::PropertyModel;
using T = sim::ptp::DataType;
using front::settings::kNone;
using front::settings::kSettings;
using front::settings::SettingRow;

// The number for a bad argument is also what reading an exposure bias outside thirds gives; the
// one below stands for camera data that cannot be parsed.
constexpr long kPublicBadArgument = 0x1002;
constexpr long kPublicBadCameraData = 0x9100;
// Held in 64 bits, so the UInt32 pattern stays the positive 4294967295 on the camera's side; the
// caller sees the same value as -1.
constexpr int64_t kBulbWire = 0xFFFFFFFF;

using CapFn = long (*)(Handle, long*, long*);
using SetFn = long (*)(Handle, long);
using GetFn = long (*)(Handle, long*);

// Translates the type in the settings table into the simulator's. A type without a case becomes
// UInt16 without any failure, so a table row of another width needs its own case here.
T WireType(QLN_PTP_DATA_TYPE type) {
  switch (type) {
    case QLN_PTP_DATA_TYPE_INT16: return T::Int16;
    case QLN_PTP_DATA_TYPE_INT32: return T::Int32;
    case QLN_PTP_DATA_TYPE_UINT32: return T::UInt32;
    default: return T::UInt16;
  }
}

// The settings whose values pass unchanged between the caller and the camera.
bool PassesValuesThrough(const SettingRow& row) {
  // The match is on the whole name, so the movie variants need entries of their own. A new setting
  // that converts values or has a different signature belongs in this list; otherwise Configure
  // gives it the values 2, 3 and 7 and the pass-through test calls it through the plain one-value
  // signatures.
  for (const char* converting : {"ShutterSpeed", "ExposureBias", "MovieExposureBias", "MovieShutterSpeed", "Sensitivity",
                                 "DynamicRange", "LensZoomPos", "Aperture"})
    if (std::strcmp(row.name, converting) == 0) return false;
  return true;
}

class Settings : public FrontCameraTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    ASSERT_NO_FATAL_FAILURE(OpenCamera());
  }

  void Configure(sim::CameraConfig& config) override {
    auto& p = config.properties;
    // Every pass-through setting as an enumeration of three values, the first current.
    for (const SettingRow& row : kSettings)
      if (PassesValuesThrough(row))
        p.push_back(PropertyModel::Integer(row.property, WireType(row.type), true, 2)
                        .Enumeration({int64_t{2}, int64_t{3}, int64_t{7}}));
    // The bulb value stands last, so a list cut to two entries leaves it out; the shutter-speed
    // test relies on that.
    p.push_back(PropertyModel::Integer(0x500D, T::UInt32, true, 125)
                    .Enumeration({int64_t{125}, int64_t{250}, kBulbWire}));
    // Hundredths of a stop. 33 and 50 both read as one third, and 5000 is fifty stops, the largest
    // value the tests expect to be accepted.
    for (uint16_t code : {uint16_t{0x5010}, uint16_t{0xD243}})
      p.push_back(PropertyModel::Integer(code, T::Int16, true, 0)
                      .Enumeration({int64_t{-100}, int64_t{-67}, int64_t{-33}, int64_t{0}, int64_t{33}, int64_t{50},
                                    int64_t{67}, int64_t{5000}}));
    // A range instead of an enumeration, so the capability call has to build the list itself: 200
    // to 12800 in steps of 100.
    p.push_back(PropertyModel::Integer(0x500F, T::Int32, true, 200).Range(int64_t{200}, int64_t{12800}, int64_t{100}));
    p.push_back(PropertyModel::Integer(0xD007, T::UInt16, true, 100)
                    .Enumeration({int64_t{100}, int64_t{200}, int64_t{400}}));
    // Two properties with the same four positions: writing this one asks for the data of a
    // position, while the next one, 0xD170, is what setting the zoom position changes.
    p.push_back(PropertyModel::Integer(0xD38C, T::UInt16, true, 1).Range(int64_t{1}, int64_t{4}, int64_t{1}));
    p.push_back(PropertyModel::Integer(0xD170, T::UInt16, true, 1).Range(int64_t{1}, int64_t{4}, int64_t{1}));
    // Text lists that the settings split at the commas: three F-numbers here, and below a pair
    // holding the focal length and its second, 35-named value.
    p.push_back(PropertyModel::Text(0xD38D, false, "40,56,80"));
    p.push_back(PropertyModel::Text(0xD38E, false, "160,240"));
    p.push_back(PropertyModel::Integer(0x5007, T::UInt16, true, 560).Enumeration({int64_t{280}, int64_t{560}}));
    // Each text is a pair of decimal numbers. The third has a negative second number, which tests
    // the sign in the packed 64-bit form.
    p.push_back(PropertyModel::Text(0xD241, true, "1,50").Enumeration({std::string("1,50"), std::string("0.5,25"),
                                                                        std::string("12.35,-0.01")}));
  }

  void Prepare(sim::Camera& camera) override {
    behaviours_ = sim::commands::CommandBehaviours::Install(camera);
    // The focal lengths follow the zoom position asked: ten and fifteen times the position.
    camera.set_property_behaviour(0xD38C, {[this](sim::CameraState& state, sim::PropertyModel&, sim::PropValue& v) {
                                             // Runs when 0xD38C is written, before the focal
                                             // lengths are read, so position 3 turns the text into
                                             // "30,45".
                                             const int64_t pos = std::get<int64_t>(v);
                                             // With followZoom_ off the text keeps what the test
                                             // put there, which the test for missing focal lengths
                                             // needs.
                                             if (PropertyModel* focal = state.properties.find(0xD38E); focal && followZoom_)
                                               focal->current = std::to_string(pos * 10) + "," + std::to_string(pos * 15);
                                             return sim::ptp::rc::OK;
                                           },
                                           nullptr});
  }

  template <class Fn>
  Fn Bind(const std::string& name) {
    // The name is the prefix plus the table's setting name, and the cast takes the caller's word
    // for the signature. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    Fn fn = reinterpret_cast<Fn>(::dlsym(app_->Library(), name.c_str()));
    EXPECT_NE(fn, nullptr) << name;
    return fn;
  }

  // Gives -9999 when the property is absent or holds no integer, so a comparison with an expected
  // value fails instead of throwing.
  int64_t Int(uint16_t code) {
    auto v = camera_->property_value(code);
    return v && std::holds_alternative<int64_t>(*v) ? std::get<int64_t>(*v) : -9999;
  }
  std::string Text(uint16_t code) {
    auto v = camera_->property_value(code);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "?";
  }
  long Error() { return LastError(api_, handle_).number; }

  // The camera's own list of a property (the command behaviours bring some of their own).
  std::vector<int64_t> CameraList(uint16_t code) {
    // The property must exist and hold integers: the lookup's result is used directly, and
    // std::get throws on another type.
    return camera_->with_state([&](sim::CameraState& state) {
      std::vector<int64_t> list;
      for (const auto& v : state.properties.find(code)->values) list.push_back(std::get<int64_t>(v));
      return list;
    });
  }

  std::shared_ptr<sim::commands::CommandBehaviours> behaviours_;
  // Atomic because the write behaviour set up in Prepare may read it on a different thread from
  // the test that clears it.
  std::atomic<bool> followZoom_{true};
};

TEST_P(Settings, PassThroughSettingsWriteReadAndListTheCamerasCodes) {
  for (const SettingRow& row : kSettings) {
    if (!PassesValuesThrough(row)) continue;
    SCOPED_TRACE(row.name);
    // The table marks an absent operation with kNone, so each of the three blocks runs just for
    // the exports the setting has.
    if (row.set != kNone) {
      auto set = Bind<SetFn>(std::string("ZSDK_Set") + row.name);
      // 7 differs from the starting value 2, so a write that never reached the camera would be
      // noticed.
      ASSERT_EQ(set(handle_, 7), 0) << LastError(api_, handle_);
      EXPECT_EQ(Int(row.property), 7);
    }
    if (row.get != kNone) {
      // Changed on the camera itself after the SDK wrote 7, so the getter has to ask the camera: a
      // remembered 7 would fail.
      ASSERT_TRUE(camera_->set_property_value(row.property, int64_t{3}));
      auto get = Bind<GetFn>(std::string("ZSDK_Get") + row.name);
      long value = -1;
      ASSERT_EQ(get(handle_, &value), 0) << LastError(api_, handle_);
      EXPECT_EQ(value, 3);
      EXPECT_EQ(get(handle_, nullptr), -1);
      EXPECT_EQ(Error(), kPublicBadArgument);
    }
    if (row.cap != kNone) {
      auto cap = Bind<CapFn>(std::string("ZSDK_Cap") + row.name);
      long count = 0;
      const std::vector<int64_t> list = CameraList(row.property);
      // The clipping check below needs at least one value more than the two slots it offers.
      ASSERT_GE(list.size(), 3u);
      ASSERT_EQ(cap(handle_, &count, nullptr), 0) << LastError(api_, handle_);
      EXPECT_EQ(count, static_cast<long>(list.size()));
      // The third slot is a guard: it must still be 0 after two values are delivered.
      long values[3] = {};
      count = 2;  // a short list is clipped
      ASSERT_EQ(cap(handle_, &count, values), 0);
      EXPECT_EQ(count, 2);
      EXPECT_EQ(values[0], list[0]);
      EXPECT_EQ(values[1], list[1]);
      EXPECT_EQ(values[2], 0);
      EXPECT_EQ(cap(handle_, nullptr, values), -1);
      EXPECT_EQ(Error(), kPublicBadArgument);
    }
  }
}

TEST_P(Settings, ShutterSpeedBulbIsAllOnesOnTheWire) {
  auto set = Bind<long (*)(Handle, long, long)>("ZSDK_SetShutterSpeed");
  auto get = Bind<long (*)(Handle, long*, long*)>("ZSDK_GetShutterSpeed");
  auto cap = Bind<long (*)(Handle, long*, long*, long*)>("ZSDK_CapShutterSpeed");
  // Puts back the three speeds of Configure, since the command behaviours may bring a list of
  // their own and the counts below depend on exactly these.
  camera_->with_state([](sim::CameraState& state) {
    state.properties.find(0x500D)->values = {int64_t{125}, int64_t{250}, kBulbWire};
    return 0;
  });
  long speed = 5, extension = 5;
  // With the extension at 1 the speed argument is ignored: 1000 is not in the camera's list, yet
  // the call succeeds and the bulb value is written.
  ASSERT_EQ(set(handle_, 1000, 1), 0) << LastError(api_, handle_);
  EXPECT_EQ(Int(0x500D), kBulbWire);
  ASSERT_EQ(get(handle_, &speed, &extension), 0);
  EXPECT_EQ(speed, -1);
  EXPECT_EQ(extension, 1);
  ASSERT_EQ(set(handle_, 250, 0), 0);
  EXPECT_EQ(Int(0x500D), 250);
  ASSERT_EQ(get(handle_, &speed, &extension), 0);
  EXPECT_EQ(speed, 250);
  EXPECT_EQ(extension, 0);
  // Both out parameters are required; a caller cannot leave out the extension even if it wants
  // just the speed.
  EXPECT_EQ(get(handle_, &speed, nullptr), -1);
  EXPECT_EQ(Error(), kPublicBadArgument);

  long count = 3, list[3] = {}, bulbCapable = -1;
  ASSERT_EQ(cap(handle_, &count, list, &bulbCapable), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(list[2], -1);
  EXPECT_EQ(bulbCapable, 1);
  // The bulb flag describes the values handed over, not the camera: with room for 125 and 250 it
  // is 0 although the camera has bulb.
  count = 2;  // the bulb value is not among the two delivered
  ASSERT_EQ(cap(handle_, &count, list, &bulbCapable), 0);
  EXPECT_EQ(bulbCapable, 0);
  // A count query delivers no values, so the flag is 0 while the count is the full 3.
  ASSERT_EQ(cap(handle_, &count, nullptr, &bulbCapable), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(bulbCapable, 0);  // nothing delivered
  // Unlike the getter's extension, the flag pointer may be null.
  ASSERT_EQ(cap(handle_, &count, list, nullptr), 0);
}

TEST_P(Settings, ExposureBiasCountsThirdsAndRefusesOtherSteps) {
  for (const char* name : {"ExposureBias", "MovieExposureBias"}) {
    SCOPED_TRACE(name);
    const uint16_t code = std::strcmp(name, "ExposureBias") == 0 ? 0x5010 : 0xD243;
    auto set = Bind<SetFn>(std::string("ZSDK_Set") + name);
    auto get = Bind<GetFn>(std::string("ZSDK_Get") + name);
    auto cap = Bind<CapFn>(std::string("ZSDK_Cap") + name);
    // The caller counts thirds of a stop and the camera hundredths, so -3 is one whole stop down,
    // -100. The upper limit of 150 thirds is fifty stops, 5000.
    ASSERT_EQ(set(handle_, -3), 0) << LastError(api_, handle_);
    EXPECT_EQ(Int(code), -100);
    ASSERT_EQ(set(handle_, 150), 0);
    EXPECT_EQ(Int(code), 5000);
    // One third beyond the limit is refused before anything is written: the camera still holds
    // 5000.
    EXPECT_EQ(set(handle_, 151), -1);
    EXPECT_EQ(Error(), kPublicBadArgument);
    EXPECT_EQ(Int(code), 5000);

    // Rounded hundredths map to whole thirds: -67 gives -2 and 33 gives 1. A half stop, 50, also
    // reads as 1, so two camera values share one caller value.
    const std::pair<int64_t, long> reads[] = {{50, 1}, {-67, -2}, {5000, 150}, {33, 1}};
    for (auto [camera, thirds] : reads) {
      ASSERT_TRUE(camera_->set_property_value(code, camera));
      long value = 99;
      ASSERT_EQ(get(handle_, &value), 0) << camera;
      EXPECT_EQ(value, thirds) << camera;
    }
    // 40 matches no third or half stop, and 5033 is a third beyond fifty stops. Both reads fail
    // and leave the caller's 99 untouched.
    for (int64_t camera : {int64_t{40}, int64_t{5033}}) {
      // Outside the form the camera would refuse a write, so the value is put in place directly.
      camera_->with_state([&](sim::CameraState& state) {
        state.properties.find(code)->current = camera;
        return 0;
      });
      long value = 99;
      EXPECT_EQ(get(handle_, &value), -1) << camera;
      EXPECT_EQ(Error(), kPublicBadArgument);
      EXPECT_EQ(value, 99);
    }

    long count = 8, list[8] = {};
    ASSERT_EQ(cap(handle_, &count, list), 0) << LastError(api_, handle_);
    ASSERT_EQ(count, 8);
    // 1 appears twice, for 33 and for 50. Duplicates stay in the list, so its length equals the
    // camera's own.
    const long thirds[] = {-3, -2, -1, 0, 1, 1, 2, 150};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(list[i], thirds[i]) << i;
  }
}

TEST_P(Settings, ExposureBiasListWithAValueOutsideThirdsDeliversNothing) {
  camera_->with_state([](sim::CameraState& state) {
    auto& values = state.properties.find(0x5010)->values;
    // The bad value goes first, with eight good ones after it, so skipping it would show up in the
    // list. The in-place type selects the 64-bit integer alternative for the plain literal.
    values.insert(values.begin(), sim::PropValue(std::in_place_type<int64_t>, 40));
    return 0;
  });
  auto cap = Bind<CapFn>("ZSDK_CapExposureBias");
  long count = 9, list[9] = {};
  EXPECT_EQ(cap(handle_, &count, list), -1);
  EXPECT_EQ(Error(), kPublicBadArgument);
  // The list is converted as a whole: one bad entry means that no slot is written, not even for
  // the good values.
  for (long v : list) EXPECT_EQ(v, 0);
}

TEST_P(Settings, SensitivityRangeIsSteppedAndAnEnumerationIsNot) {
  auto capIso = Bind<CapFn>("ZSDK_CapSensitivity");
  long count = 0;
  ASSERT_EQ(capIso(handle_, &count, nullptr), 0) << LastError(api_, handle_);
  // Both ends of the range count: (12800 - 200) / 100 + 1 = 127.
  EXPECT_EQ(count, 127);
  std::vector<long> values(127, -1);
  ASSERT_EQ(capIso(handle_, &count, values.data()), 0);
  EXPECT_EQ(count, 127);
  for (long i = 0; i < 127; ++i) EXPECT_EQ(values[static_cast<size_t>(i)], 200 + 100 * i) << i;
  // A stepped range is clipped like a list: ten values from 200 upwards end at 200 + 9 * 100 =
  // 1100.
  count = 10;
  ASSERT_EQ(capIso(handle_, &count, values.data()), 0);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(values[9], 1100);

  auto capDr = Bind<CapFn>("ZSDK_CapDynamicRange");
  long dr[5] = {-1, -1, -1, -1, -1};
  count = 5;
  ASSERT_EQ(capDr(handle_, &count, dr), 0) << LastError(api_, handle_);
  // The enumeration comes back as it stands, 100, 200, 400, with no 300 filled in between.
  EXPECT_EQ(count, 3);
  EXPECT_EQ(dr[0], 100);
  EXPECT_EQ(dr[1], 200);
  EXPECT_EQ(dr[2], 400);
  // The slot after the last value changes from -1 to 0, so a caller must not expect spare room in
  // its list to keep its old content.
  EXPECT_EQ(dr[3], 0);

  auto setIso = Bind<SetFn>("ZSDK_SetSensitivity");
  auto getIso = Bind<GetFn>("ZSDK_GetSensitivity");
  ASSERT_EQ(setIso(handle_, 6400), 0);
  EXPECT_EQ(Int(0x500F), 6400);
  long iso = 0;
  ASSERT_EQ(getIso(handle_, &iso), 0);
  EXPECT_EQ(iso, 6400);
}

TEST_P(Settings, LensZoomPositionsWithTheirFocalLengths) {
  auto cap = Bind<long (*)(Handle, long*, long*, long*, long*)>("ZSDK_CapLensZoomPos");
  long count = 4, positions[4] = {}, focal[4] = {}, focal35[4] = {};
  // For each position the setting writes 0xD38C and reads the pair in 0xD38E, which the behaviour
  // in Prepare has just recomputed; a pair read before its write would belong to the previous
  // position.
  ASSERT_EQ(cap(handle_, &count, positions, focal, focal35), 0) << LastError(api_, handle_);
  ASSERT_EQ(count, 4);
  for (long i = 0; i < 4; ++i) {
    EXPECT_EQ(positions[i], i + 1);
    EXPECT_EQ(focal[i], (i + 1) * 10);
    EXPECT_EQ(focal35[i], (i + 1) * 15);
  }
  // Focal lengths alone: the positions go to a list of the caller's count.
  count = 2;
  long only35[2] = {};
  ASSERT_EQ(cap(handle_, &count, nullptr, nullptr, only35), 0) << LastError(api_, handle_);
  EXPECT_EQ(count, 2);
  // Position 2 times fifteen: the positions are still walked when the caller gives no list for
  // them.
  EXPECT_EQ(only35[1], 30);
  // A zero count is a query, which is accepted when no list is given at all; together with a
  // focal-length list it is a bad argument.
  count = 0;
  EXPECT_EQ(cap(handle_, &count, nullptr, focal, nullptr), -1);
  EXPECT_EQ(Error(), kPublicBadArgument);
  count = 0;
  ASSERT_EQ(cap(handle_, &count, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(count, 4);

  auto set = Bind<SetFn>("ZSDK_SetLensZoomPos");
  auto get = Bind<GetFn>("ZSDK_GetLensZoomPos");
  ASSERT_EQ(set(handle_, 3), 0);
  // Setting the position goes to 0xD170, not to the 0xD38C that the capability call moves.
  EXPECT_EQ(Int(0xD170), 3);
  long pos = 0;
  ASSERT_EQ(get(handle_, &pos), 0);
  EXPECT_EQ(pos, 3);
}

TEST_P(Settings, LensWithoutFocalLengthDataHasNoZoomPositions) {
  // Must be off before the capability call: its position writes would otherwise replace the empty
  // text with computed lengths.
  followZoom_ = false;
  ASSERT_TRUE(camera_->set_property_value(0xD38E, std::string()));
  auto cap = Bind<long (*)(Handle, long*, long*, long*, long*)>("ZSDK_CapLensZoomPos");
  long count = 0;
  // An empty text means a lens without this data: the call succeeds with no positions, although
  // 0xD38C still declares four.
  ASSERT_EQ(cap(handle_, &count, nullptr, nullptr, nullptr), 0) << LastError(api_, handle_);
  EXPECT_EQ(count, 0);
  // One value where two are needed is bad data from the camera.
  ASSERT_TRUE(camera_->set_property_value(0xD38E, std::string("160")));
  count = 0;
  EXPECT_EQ(cap(handle_, &count, nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(Error(), kPublicBadCameraData);
}

TEST_P(Settings, ApertureListAtAZoomPositionAndTheFNumber) {
  auto cap = Bind<long (*)(Handle, long, long*, long*)>("ZSDK_CapAperture");
  long count = 0;
  // Even a pure count query first moves the camera to the zoom position asked, as the check of
  // 0xD38C shows, because the F-numbers belong to a position.
  ASSERT_EQ(cap(handle_, 3, &count, nullptr), 0) << LastError(api_, handle_);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Int(0xD38C), 3);
  long list[4] = {-1, -1, -1, -1};
  count = 4;
  ASSERT_EQ(cap(handle_, 2, &count, list), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(list[0], 40);
  EXPECT_EQ(list[2], 80);
  // As with the dynamic range, the spare slot after the three values is set to 0.
  EXPECT_EQ(list[3], 0);
  EXPECT_EQ(cap(handle_, -1, &count, list), -1);
  EXPECT_EQ(Error(), kPublicBadArgument);

  auto set = Bind<SetFn>("ZSDK_SetAperture");
  auto get = Bind<GetFn>("ZSDK_GetAperture");
  ASSERT_EQ(set(handle_, 280), 0);
  EXPECT_EQ(Int(0x5007), 280);
  long f = 0;
  ASSERT_EQ(get(handle_, &f), 0);
  EXPECT_EQ(f, 280);
}

TEST_P(Settings, MovieShutterSpeedIsTwoHundredthsInOneValue) {
  auto set = Bind<long (*)(Handle, long long)>("ZSDK_SetMovieShutterSpeed");
  auto get = Bind<long (*)(Handle, long long*)>("ZSDK_GetMovieShutterSpeed");
  auto cap = Bind<long (*)(Handle, long*, long long*)>("ZSDK_CapMovieShutterSpeed");
  long long speed = 0;
  ASSERT_EQ(get(handle_, &speed), 0) << LastError(api_, handle_);
  // The first number times 100 fills the upper 32 bits and the second times 100 the lower: "1,50"
  // becomes 100 and 5000.
  EXPECT_EQ(speed, (100LL << 32) + 5000);
  ASSERT_EQ(set(handle_, (50LL << 32) + 2500), 0) << LastError(api_, handle_);
  // The text carries no padding zeros: 50 hundredths become "0.5" and 2500 become "25".
  EXPECT_EQ(Text(0xD241), "0.5,25");
  // The lower half is signed: 0xFFFFFFFF is -1 hundredth, so -0.01. It must not borrow from the
  // upper half, which stays 1235, or 12.35.
  ASSERT_EQ(set(handle_, (1235LL << 32) + 0xFFFFFFFFLL), 0);
  EXPECT_EQ(Text(0xD241), "12.35,-0.01");
  ASSERT_EQ(get(handle_, &speed), 0);
  EXPECT_EQ(speed, (1235LL << 32) + 0xFFFFFFFFLL);
  EXPECT_EQ(get(handle_, nullptr), -1);
  EXPECT_EQ(Error(), kPublicBadArgument);

  long count = 0;
  ASSERT_EQ(cap(handle_, &count, nullptr), 0) << LastError(api_, handle_);
  EXPECT_EQ(count, 3);
  std::vector<long long> list(static_cast<size_t>(count));
  ASSERT_EQ(cap(handle_, &count, list.data()), 0) << LastError(api_, handle_);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(list[0], (100LL << 32) + 5000);
  EXPECT_EQ(list[1], (50LL << 32) + 2500);
  EXPECT_EQ(list[2], (1235LL << 32) + 0xFFFFFFFFLL);
  EXPECT_EQ(cap(handle_, nullptr, list.data()), -1);
  // A list whose size is given is never written past it.
  long long two[3] = {0, 0, -7};
  count = 2;
  ASSERT_EQ(cap(handle_, &count, two), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(two[1], (50LL << 32) + 2500);
  EXPECT_EQ(two[2], -7);

  // A text with one number is bad data.
  camera_->with_state([](sim::CameraState& state) {
    // Put in place directly because the text is not in the property's enumeration, so an ordinary
    // write could be refused.
    state.properties.find(0xD241)->current = std::string("2");
    return 0;
  });
  EXPECT_EQ(get(handle_, &speed), -1);
  EXPECT_EQ(Error(), kPublicBadCameraData);
}

TEST_P(Settings, ChangedExposureBiasIsReportedInThirds) {
#pragma pack(push, 1)
  // The layout must match the one the SDK fills. Packing puts the first record at offset 2,
  // straight after the count; with eight-byte longs normal alignment would move it to offset 8 and
  // shift each field.
  struct Block {
    uint16_t count;
    struct {
      long apiCode;
      long values[10];
    } records[200];
  };
#pragma pack(pop)
  auto changed = Bind<long (*)(Handle, void*)>("ZSDK_GetChangedProperty");
  auto capacity = Bind<long (*)(Handle, long*, long*)>("ZSDK_GetBufferCapacity");
  auto block = std::make_unique<Block>();
  // Returns the first value of the first record with this code. The return type is spelled out
  // because the two returns, a long and an int literal, would not agree on one.
  const auto find = [&](long api) -> long {
    for (int i = 0; i < block->count; ++i)
      if (block->records[i].apiCode == api) return block->records[i].values[0];
    return -9999;
  };
  // The signed value travels in an unsigned 32-bit field as 4294967229; the report must restore
  // the sign before converting to -2 thirds.
  behaviours_->announce(0x5010, static_cast<uint32_t>(-67));
  behaviours_->announce(0x5007, 560);
  behaviours_->announce(0x500D, 0xFFFFFFFFu);
  long shot = 0, total = 0;
  // Asking for the buffer capacity is what reads the camera's change list into the store; without
  // it the report below would have nothing to give.
  ASSERT_EQ(capacity(handle_, &shot, &total), 0) << LastError(api_, handle_);
  ASSERT_EQ(changed(handle_, block.get()), 0) << LastError(api_, handle_);
  EXPECT_EQ(find(0x1309), -2);
  EXPECT_EQ(find(0x1326), 560);
  EXPECT_EQ(find(0x1306), -1);

  // 5100 is 51 stops, or 153 thirds, above the limit of 150. The report then fails as a whole,
  // with the camera-data error and not the bad-argument one the getter gives.
  behaviours_->announce(0x5010, 5100);  // beyond fifty stops
  ASSERT_EQ(capacity(handle_, &shot, &total), 0);
  EXPECT_EQ(changed(handle_, block.get()), -1);
  EXPECT_EQ(Error(), kPublicBadCameraData);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, Settings, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace

namespace {

// A lens that declares no F-number list at a zoom position.
class SettingsWithoutFNumberList : public Settings {
 protected:
  void Configure(sim::CameraConfig& config) override {
    Settings::Configure(config);
    // Has to follow the base configuration, which adds the property; erasing first would find
    // nothing to remove.
    std::erase_if(config.properties, [](const PropertyModel& p) { return p.code == 0xD38D; });
  }
};

TEST_P(SettingsWithoutFNumberList, ApertureListIsEmptyAndTheCallSucceeds) {
  auto cap = Bind<long (*)(Handle, long, long*, long*)>("ZSDK_CapAperture");
  long list[2] = {-1, -1};
  long count = 2;
  ASSERT_EQ(cap(handle_, 1, &count, list), 0) << LastError(api_, handle_);
  // The count drops from the 2 slots offered to 0, and the missing property is not treated as an
  // error.
  EXPECT_EQ(count, 0);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, SettingsWithoutFNumberList, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
