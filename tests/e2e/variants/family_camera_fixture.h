#pragma once
// ZAMOAPI.bundle with one family's module against the simulated camera of that family, chosen by
// the model name the model list gives the family: the suite's parameter is a row naming the family
// and the link.
#include <ostream>
#include <string>

#include "front_camera_fixture.h"
#include "sim/families/family_models.h"

inline constexpr long kNoModuleFunction = 0x1013;  // SDK error 73: the module has no row for the code

// The parameter a family suite's row starts with.
struct FamilyLink {
  const char* family;
  Link link = Link::Network;
};

template <class Row>
class FamilyCameraTest : public FrontCameraFixture<Row> {
 protected:
  Link TheLink() const override { return static_cast<const FamilyLink&>(this->GetParam()).link; }
  std::string Family() const override { return static_cast<const FamilyLink&>(this->GetParam()).family; }
  void Configure(sim::CameraConfig& config) override {
    sim::families::AddFamilyProperties(config, std::stoi(Family().substr(2)));
  }
};

inline void PrintFamilyLink(const FamilyLink& row, std::ostream* os) {
  *os << row.family << (row.link == Link::Network ? " on PTP/IP" : " on USB");
}

template <class Row>
std::string FamilyRowName(const ::testing::TestParamInfo<Row>& info) {
  const FamilyLink& row = info.param;
  return std::string(row.family) + (row.link == Link::Network ? "" : "Usb");
}
