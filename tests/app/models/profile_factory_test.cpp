// The choice of the profile class from model name and firmware text.
#include <gtest/gtest.h>

#include <memory>

#include "models/camera_factory.h"
#include "platform/product_ids.h"
#include "platform/product_name.h"
#include "profile_catalogue.h"

namespace {

#define NAME(n) DecodeProductName(PRODUCT_ID_##n, PRODUCT_ID_##n##_SIZE)

std::string Chosen(const std::string& model, const std::string& firmware) {
  std::unique_ptr<CKVCameraDependent> p(CKVCameraFactory::Create(model, firmware));
  return p ? ModelOf(*p) : "none";
}

TEST(ProfileFactory, FirmwareTextBecomesOneNumber) {
  const struct {
    const char* text;
    int number;
  } rows[] = {{"3.10", 310}, {"4.00", 400}, {"5.2", 52}, {"3.1", 31}, {"", 0}, {"abc", 0},
              {"2.10.", 210}, {"1.2a3", 12}, {"10", 10}};
  for (const auto& r : rows) EXPECT_EQ(CKVCameraFactory::FirmwareNumber(r.text), r.number) << r.text;
}

TEST(ProfileFactory, EachProductAndFirmwareStepGetsItsClass) {
  const struct {
    std::string model;
    const char* firmware;
    const char* expected;
  } rows[] = {
      {NAME(022), "2.10", "Sablo"},    {NAME(022), "3.00", "Sablov3"},  {NAME(022), "3.09", "Sablov3"},
      {NAME(022), "3.10", "Sablov31"}, {NAME(022), "4.00", "Sablov4"},  {NAME(022), "3.1", "Sablo"},
      {NAME(022), "", "Sablo"},        {NAME(021), "1.99", "Tarvi"},    {NAME(021), "2.00", "Tarviv2"},
      {NAME(021), "4.00", "Tarviv4"},  {NAME(020), "1.99", "Ulmar"},    {NAME(020), "2.00", "Ulmarv2"},
      {NAME(003), "9.99", "Vesko"},    {NAME(004), "1.00", "Wenda"},    {NAME(002), "1.00", "Yarro"},
      {NAME(001), "9.00", "Yarro"},    {NAME(012), "1.00", "Dusko"},    {NAME(013), "3.99", "Corra"},
      {NAME(013), "4.00", "Corrav4"},  {NAME(017), "1.00", "Morav"},    {NAME(008), "1.00", "Gellin"},
      {NAME(007), "1.00", "Harko"},    {NAME(011), "1.00", "Harko"},    {NAME(016), "1.00", "Harko"},
      {NAME(006), "1.00", "Isken"},    {NAME(019), "1.00", "Jorva"},    {NAME(010), "4.99", "Kelvo"},
      {NAME(010), "5.00", "Kelvov5"},  {NAME(009), "1.00", "Lunda"},    {NAME(014), "1.99", "Belko"},
      {NAME(014), "2.00", "Belkov2"},  {NAME(014), "3.99", "Belkov2"},  {NAME(014), "4.00", "Belkov4"},
      {NAME(015), "5.19", "Arven"},    {NAME(015), "5.20", "Arvenv52"}, {NAME(005), "1.00", "Zelko"},
      {NAME(005), "", "Zelko"},        {NAME(023), "9.00", "Elvar"},    {NAME(018), "1.00", "Common"},
      {"An Unlisted Body", "1.00", "Common"},   {NAME(022) + " ", "4.00", "Common"},
      {"", "4.00", "none"},
  };
  for (const auto& r : rows) EXPECT_EQ(Chosen(r.model, r.firmware), r.expected) << r.model << " " << r.firmware;
}

TEST(ProfileFactory, EveryProductEntryDecodesToADistinctName) {
  const std::string names[] = {NAME(001), NAME(002), NAME(003), NAME(004), NAME(005), NAME(006),
                               NAME(007), NAME(008), NAME(009), NAME(010), NAME(011), NAME(012),
                               NAME(013), NAME(014), NAME(015), NAME(016), NAME(017), NAME(018),
                               NAME(019), NAME(020), NAME(021), NAME(022), NAME(023)};
  std::set<std::string> distinct(std::begin(names), std::end(names));
  EXPECT_EQ(distinct.size(), 23u);
  EXPECT_EQ(distinct.count(""), 0u);
}

}  // namespace
