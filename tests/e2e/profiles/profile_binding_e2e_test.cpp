// The profile the camera object binds when a camera opens, over the real chain against simulated
// cameras that report a product name and firmware: the factory's choice by name and firmware, the
// flags taken from the function list the camera reports, and the common profile for a name no row
// lists.
#include <cstring>
#include <typeinfo>

#include "camera_chain.h"
#include "models/camera_factory.h"
#include "models/profiles.h"

namespace {

constexpr uint16_t kBodyVersion = 0xD153;

struct BindingCase {
  const char* name;
  const char* model;     // as the camera reports it
  const char* firmware;  // the camera's body version as the front formats it
  int64_t versionCode;   // the body-version property that gives it
  const std::type_info* profile;
  bool readsFunctionList;  // the class takes its function flags from the camera's list
};

class ProfileBinding : public e2e::CameraChainTest, public ::testing::WithParamInterface<BindingCase> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(Link::Network, GetParam().model));
    ASSERT_TRUE(camera_->set_property_value(kBodyVersion, GetParam().versionCode));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
  }

  e2e::NoImages service_;
};

TEST_P(ProfileBinding, TheFactoryChoosesByNameAndFirmwareAndTheCameraListSetsTheFlags) {
  const BindingCase& c = GetParam();
  KorvaneLRLockGuard hold(object_->m_csDependent);
  ASSERT_NE(object_->m_pDependent, nullptr);
  EXPECT_EQ(typeid(*object_->m_pDependent), *c.profile) << typeid(*object_->m_pDependent).name();

  // The flags are the class's own defaults with the reported functions added, as a profile of the
  // same class built here from the same list has them.
  std::unique_ptr<CKVCameraDependent> fresh(CKVCameraFactory::Create(c.model, c.firmware));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(!object_->m_AvailableAPI.empty(), c.readsFunctionList);
  if (!object_->m_AvailableAPI.empty()) fresh->SetCameraSupportFunction(object_->m_AvailableAPI);
  EXPECT_EQ(std::memcmp(&fresh->m_Flags1, &object_->m_pDependent->m_Flags1, sizeof fresh->m_Flags1), 0);
  EXPECT_EQ(std::memcmp(&fresh->m_Flags2, &object_->m_pDependent->m_Flags2, sizeof fresh->m_Flags2), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Models, ProfileBinding,
    ::testing::Values(BindingCase{"SabloFirmware310", "Sablo", "3.10", 0x0310, &typeid(CKVCameraDependentSablov31), false},
                      BindingCase{"SabloFirmware309", "Sablo", "3.09", 0x0309, &typeid(CKVCameraDependentSablov3), false},
                      BindingCase{"Isken", "Isken", "1.00", 0x0100, &typeid(CKVCameraDependentIsken), true},
                      BindingCase{"ArvenFirmware520", "Arven", "5.20", 0x0520, &typeid(CKVCameraDependentArvenv52), false},
                      BindingCase{"ArvenFirmware519", "Arven", "5.19", 0x0519, &typeid(CKVCameraDependentArven), false},
                      BindingCase{"Unlisted", "KV0022", "1.00", 0x0100, &typeid(CKVCameraDependentCommon), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
