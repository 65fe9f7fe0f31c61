// The compensation readout beside the shooting panel's slider: a value the camera's list gives no
// name reads as the list names its values.
#include <gtest/gtest.h>

#include "camctl/compensation_text.h"
#include "camera/caps_name_value.h"
#include "ui/texts.h"

namespace {

TEST(CompensationText, AValueWithoutANameReadsAsTheListNamesEveryThird) {
  int thirds = 0;
  for (const CapsNameValue* row = CapNameValue_ExposureBias; row->nameKey != nullptr; ++row) {
    if (row->value % 10 != 0) continue;  // the tenth and the sixth have names of their own
    ++thirds;
    EXPECT_EQ(CompensationText({}, true, static_cast<long>(row->value)), ui::Text(row->nameKey)) << row->value;
  }
  EXPECT_EQ(thirds, 31) << "-5 to +5 in thirds";
}

TEST(CompensationText, NamesWinStepsOffTheThirdsAreDecimalAndNothingReadIsEmpty) {
  const struct {
    std::string name;
    bool read;
    long value;
    QString shown;
  } cases[] = {
      {"+1/3", true, 30, "+1/3"},  // the list's name, whatever the value
      {{}, true, 6, "+0.2"},
      {{}, true, -16, "-0.53"},
      {{}, true, 3, "+0.1"},
      {{}, true, 180, "+6"},  // beyond the list's -5 to +5
      {{}, false, 30, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CompensationText(c.name, c.read, c.value), c.shown) << c.value;
}

}  // namespace
