// Errors under the front are the front's in every family: a family's module runs its calls on the
// front's instance, so the camera's error status is neither cleared before each call (the habit
// of the older families and KV0016, KV0017 on their own) nor left standing after an error the
// status explained, and a refusal is numbered by the front's maps, whatever the module's own.
#include <algorithm>
#include <memory>
#include <vector>

#include "command_behaviours.h"
#include "family_camera_fixture.h"

namespace {

constexpr uint16_t kErrorStatus = 0xD21C, kFilmSimulation = 0xD001;
constexpr long kSetFilmSimulation = 0x2121, kGetFilmSimulation = 0x2122;
constexpr uint16_t kGeneralError = 0x2002, kVendorRefusal = 0xA002;
// As the front numbers them: the camera's error status 2 read after a general error, and the
// vendor refusal its maps know.
constexpr ErrorPair kStatusExplained{kSetFilmSimulation, 0x2003};
constexpr ErrorPair kRefused{kSetFilmSimulation, 0x1017};

class FrontErrors : public FamilyCameraTest<FamilyLink> {
 protected:
  void Prepare(sim::Camera& camera) override {
    behaviours_ = sim::commands::CommandBehaviours::Install(camera);  // its change report among them
    writes_ = PropertyWrites::Install(camera);
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    ASSERT_NO_FATAL_FAILURE(OpenCamera(app_->Reference()));
  }
  // The camera answers every film-simulation write with `code`.
  void RefuseWith(uint16_t code) {
    sim::PropertyBehaviour refuse;
    refuse.on_set = [code](sim::CameraState&, sim::PropertyModel&, sim::PropValue&) { return code; };
    camera_->set_property_behaviour(kFilmSimulation, refuse);
  }
  size_t StatusWrites(const std::vector<PropertyWrites::Write>& writes) {
    return static_cast<size_t>(std::count(writes.begin(), writes.end(), PropertyWrites::Write{kErrorStatus, 2, 0}));
  }

  std::shared_ptr<sim::commands::CommandBehaviours> behaviours_;
  std::shared_ptr<PropertyWrites> writes_;
};

TEST_P(FrontErrors, StatusLeftAloneBeforeCallsAndClearedAfterItsError) {
  writes_->Take();
  long mode = 0;
  EXPECT_EQ(api_.GetProp(handle_, kGetFilmSimulation, 1, &mode), 0) << LastError(api_, handle_);
  EXPECT_EQ(api_.SetProp(handle_, kSetFilmSimulation, 1, mode), 0) << LastError(api_, handle_);
  EXPECT_EQ(StatusWrites(writes_->Take()), 0u);

  ASSERT_TRUE(camera_->set_property_value(kErrorStatus, int64_t{2}));
  RefuseWith(kGeneralError);
  EXPECT_EQ(api_.SetProp(handle_, kSetFilmSimulation, 1, mode), -1);
  EXPECT_EQ(LastError(api_, handle_), kStatusExplained);
  EXPECT_EQ(StatusWrites(writes_->Take()), 1u);
}

TEST_P(FrontErrors, VendorRefusalNumberedByTheFrontsMaps) {
  RefuseWith(kVendorRefusal);
  EXPECT_EQ(api_.SetProp(handle_, kSetFilmSimulation, 1, 1L), -1);
  EXPECT_EQ(LastError(api_, handle_), kRefused);
}

// The families of each error-map group and of each error-status habit, and the reference.
const FamilyLink kRows[] = {
    {"KV0000"}, {"KV0001"}, {"KV0001", Link::Usb}, {"KV0006"}, {"KV0011"}, {"KV0014"}, {"KV0016"},
    {"KV0017"}, {"KV0017", Link::Usb}, {"KV0021"}, {"KV0022"},
};
INSTANTIATE_TEST_SUITE_P(Families, FrontErrors, ::testing::ValuesIn(kRows), FamilyRowName<FamilyLink>);

}  // namespace
