/*
 * Names the parameterised tests by link and spells a compensation as signed whole stops and
 * thirds.
 */
#include "camera_controls_fixture.h"

#include <cstdlib>

namespace camctl_e2e {

std::string LinkName(const ::testing::TestParamInfo<Link>& info) {
  return info.param == Link::Usb ? "Usb" : "Network";
}

QString CompensationShownFor(int64_t thousandths) {
  // Adding 500 rounds to the nearest third: -1667 gives 5501 / 1000 = 5, shown as "-1 2/3".
  const long thirds = static_cast<long>((std::llabs(thousandths) * 3 + 500) / 1000);
  if (thirds == 0) return "0";
  const long whole = thirds / 3, rest = thirds % 3;
  QString text = thousandths > 0 ? "+" : "-";
  if (whole != 0) text += QString::number(whole);
  if (rest != 0) text += QString(whole != 0 ? " %1/3" : "%1/3").arg(rest);
  return text;
}

}  // namespace camctl_e2e
