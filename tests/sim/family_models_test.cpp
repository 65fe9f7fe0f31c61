// The families' simulated cameras: chosen by the model names of the one model list, each with its
// product id, its line's properties and its own, and its vendor operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim/families/family_models.h"
#include "sim/usb/usb_camera.h"

namespace {

using sim::families::FamilyOfModel;

// Looks at the configuration alone, so a property can be checked before a camera is built from it.
bool Holds(const sim::CameraConfig& config, uint16_t code) {
  return std::any_of(config.properties.begin(), config.properties.end(),
                     [code](const sim::PropertyModel& p) { return p.code == code; });
}

TEST(FamilyModels, ModelNamesPickTheirFamily) {
  // Family 0 is a real family, so a name that is not listed has to give nullopt and not 0. The
  // empty name counts as not listed.
  const struct {
    const char* model;
    std::optional<int> family;
  } cases[] = {{"Sablo", 15}, {"Iskel", 15}, {"Isken", 14}, {"Arven", 1},     {"Zelko", 22},
               {"Fallo", 0},  {"Harko M", 16}, {"TetherZ", 22}, {"Unlisted", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(FamilyOfModel(c.model), c.family) << c.model;
}

TEST(FamilyModels, EachFamilyHasItsProductIdAndItsLine) {
  // Families run from 0 to 23. The product id is 600 + n, so family 13 has 613, except that family
  // 22 has 703. From 14 on a family is marked newer, and the same ones must list 0xD235, exactly
  // once.
  for (int n = 0; n < 24; ++n) {
    const auto model = sim::families::DescribeFamily(n);
    ASSERT_TRUE(model) << n;
    EXPECT_EQ(model->usb_product_id, n == 22 ? 703u : 600u + n) << n;
    EXPECT_EQ(model->newer, n >= 14) << n;
    const bool bulkList = std::count(model->property_codes.begin(), model->property_codes.end(), 0xD235) == 1;
    EXPECT_EQ(bulkList, model->newer) << n;
  }
  // One past the last family and one below the first: both give no description.
  EXPECT_FALSE(sim::families::DescribeFamily(24));
  EXPECT_FALSE(sim::families::DescribeFamily(-1));
}

TEST(FamilyModels, CamerasHoldWhatTheirFamilysTablesTouch) {
  // The lacking column matters as much as the held one: it catches a property handed to a family
  // that should not have it. The unlisted name still yields a camera, with product id 703, but
  // without 0xD332 and 0xD235.
  const struct {
    const char* model;
    uint32_t productId;
    std::vector<uint16_t> held, lacking;
  } cases[] = {
      {"Arven", 601, {0xD332, 0xD01D, 0x5003}, {0xD02A, 0xD02D, 0xD395, 0xD306, 0xD16D, 0xD16F, 0xD235}},
      {"Duskon", 612, {0xD02A, 0xD395, 0xD16D, 0xD16F}, {0xD306, 0xD235}},
      {"Quessar", 613, {0xD306, 0xD16D}, {0xD235, 0xD1B3}},
      {"Jorva", 621, {0xD03A, 0xD03B, 0xD1C8, 0xD043, 0xD04F, 0xD308, 0xD042, 0xD2A0}, {0x5003, 0xD1B3}},
      {"Zelko", 703, {0x5003, 0xD1B3, 0xD235, 0xD1C1, 0xD23F}, {0xD1C8, 0xD03A, 0xD043, 0xD3AB}},
      {"Elvar", 623, {0xD3AB, 0xD042, 0xD1B3}, {0xD1C8}},
      {"Unlisted", 703, {0x5003}, {0xD332, 0xD235}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    const sim::CameraConfig config = sim::families::FamilyCameraConfig(c.model);
    // The model name is kept as given, also when it belongs to no family.
    EXPECT_EQ(config.model, c.model);
    EXPECT_EQ(config.usb_product_id, c.productId);
    for (uint16_t code : c.held) EXPECT_TRUE(Holds(config, code)) << std::hex << code;
    for (uint16_t code : c.lacking) EXPECT_FALSE(Holds(config, code)) << std::hex << code;
    // The USB identity is derived from the camera, so the product id must survive the way from the
    // configuration through the camera to the identity.
    sim::Camera camera(config);
    EXPECT_EQ(sim::usb::DefaultIdentity(camera).product_id, c.productId);
  }
}

TEST(FamilyModels, APropertyTheConfigHoldsStaysAsItIs) {
  sim::CameraConfig config = sim::DefaultConfig();
  // Puts 0xD16F in before the family's properties are added. The addition must then neither add a
  // second entry nor replace this one, so the count stays 1 and the camera reports 2.
  config.properties.push_back(sim::PropertyModel::Integer(0xD16F, sim::ptp::DataType::UInt16, true, 2));
  sim::families::AddFamilyProperties(config, 20);
  EXPECT_EQ(std::count_if(config.properties.begin(), config.properties.end(),
                          [](const sim::PropertyModel& p) { return p.code == 0xD16F; }),
            1);
  sim::Camera camera(config);
  EXPECT_EQ(camera.property_value(0xD16F), sim::PropValue(int64_t{2}));
}

TEST(FamilyModels, OnlyTheFamilyWithOperationsOfItsOwnInstallsThem) {
  sim::Camera own(sim::families::FamilyCameraConfig("Elvar"));
  // A non-null result means that operations were installed. Family 22 has none of its own: the
  // call gives null and its camera does not know 0x9050.
  EXPECT_NE(sim::families::InstallFamilyOperations(own, 23), nullptr);
  const auto description = sim::families::DescribeFamily(23);
  ASSERT_TRUE(description);
  EXPECT_FALSE(description->vendor_operations.empty());
  // The description and the installation have to agree: each code the description lists must be
  // found on the camera.
  for (uint16_t code : description->vendor_operations) EXPECT_TRUE(own.operation(code)) << std::hex << code;
  sim::Camera reference(sim::families::FamilyCameraConfig("Zelko"));
  EXPECT_EQ(sim::families::InstallFamilyOperations(reference, 22), nullptr);
  EXPECT_FALSE(reference.operation(0x9050));
  EXPECT_TRUE(sim::families::DescribeFamily(22)->vendor_operations.empty());
}

TEST(FamilyModels, TextSizedFamiliesOfferTheirOwnSizes) {
  // The first size is the one expected as the current value. The foreign sizes include ones that
  // other rows offer, such as 6768x4512, which family 13 has and family 22 must not, so a mixed-up
  // table shows.
  const struct {
    int family;
    const char* first;
    std::vector<std::string> offered, foreign;
  } cases[] = {
      {20, "3120x2080", {"4992x3328", "3328x3328"}, {"4000x2664", "9552x6368"}},
      {22, "4000x2664", {"9552x6368", "11648x7768"}, {"3120x2080", "6768x4512"}},
      {16, "3888x2592", {"4992x4000", "6000x3376"}, {"4492x4000", "4992x3328"}},
      {13, "4000x2664", {"6768x4512", "8256x5504"}, {"9552x6368"}},
      {1, "2496x1664", {"4896x3264"}, {"3120x2080"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    sim::CameraConfig config = sim::DefaultConfig();
    sim::families::OfferFamilyImageSizes(config, c.family);
    const auto size = std::find_if(config.properties.begin(), config.properties.end(),
                                   [](const sim::PropertyModel& p) { return p.code == sim::families::kImageSizeText; });
    // Stops the row here if the property is missing, since the iterator is dereferenced next.
    ASSERT_NE(size, config.properties.end());
    EXPECT_EQ(size->current, sim::PropValue(std::string(c.first)));
    // Counts instead of searching, so an offered size that is listed twice fails as well.
    const auto offers = [&](const std::string& text) {
      return std::count(size->values.begin(), size->values.end(), sim::PropValue(text)) == 1;
    };
    for (const std::string& text : c.offered) EXPECT_TRUE(offers(text)) << text;
    for (const std::string& text : c.foreign) EXPECT_FALSE(offers(text)) << text;
  }
  // The families sized by numbers keep what the config holds.
  for (int family : {21, 23}) {
    sim::CameraConfig config = sim::DefaultConfig();
    const size_t before = config.properties.size();
    sim::families::OfferFamilyImageSizes(config, family);
    EXPECT_EQ(config.properties.size(), before);
    EXPECT_TRUE(sim::families::FamilyImageSizes(family).empty());
  }
}

}  // namespace
