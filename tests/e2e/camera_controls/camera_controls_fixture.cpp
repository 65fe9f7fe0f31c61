#include "camera_controls_fixture.h"

namespace camctl_e2e {

std::string LinkName(const ::testing::TestParamInfo<Link>& info) {
  return info.param == Link::Usb ? "Usb" : "Network";
}

}  // namespace camctl_e2e
