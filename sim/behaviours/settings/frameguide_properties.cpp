#include "property_rows.h"
#include "sim/settings/settings_model.h"

namespace sim::settings {

using namespace rows;

std::vector<PropertyModel> FrameGuideProperties() {
  return {
      // id, time, x, y, width, height, colour r g b, alpha, type, likeness, shown, selected
      PropertyModel::Raw(0xD18A, RW,
                         PtpStringList({"1,120,310,140,96,96,255,255,255,200,0,80,1,1",
                                        "2,120,720,180,64,64,255,255,0,200,0,55,1,0"})),
      PropertyModel::Text(0xD1C5, RO, "1,500,380,80,80,0,255,0"),    // tracking-AF frame
      PropertyModel::Text(0xD17E, RO, "0,0,6240,4160,624,416,0,1"),  // crop area
      PropertyModel::Text(0xD375, RW, "341,682,0,0,0,341,682,0,0,0,2,0,1,3,"),
      PropertyModel::Text(0xD376, RW, "256,512,768,0,0,256,512,768,0,0,3,0,1,3,"),
      PropertyModel::Text(0xD377, RW, "512,0,0,0,0,512,0,0,0,0,1,0,2,2,"),
      PropertyModel::Text(0xD378, RW, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,"),
      PropertyModel::Raw(0xD2D2, RO, PtpStringList({"0,64,1920,952,255,255,255,2,1920,1080",
                                                    "240,0,1440,1080,255,0,0,2,1920,1080"})),
      PropertyModel::Text(0xD2D1, RW, "09.00:16.00"),  // custom frame, vertical first
      PropertyModel::Text(0xD286, RO, "120,1,3"),      // focus meter: position, display, colour
  };
}

}  // namespace sim::settings
