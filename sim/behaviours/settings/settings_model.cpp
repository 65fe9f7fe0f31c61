/*
 * Merges the property tables of the settings groups into one camera model, keyed by property code.
 * Each table passes through Put, so the order of the calls decides which row wins.
 */
#include "sim/settings/settings_model.h"

#include "sim/settings/firmware_update.h"

namespace sim::settings {

namespace {
void Put(std::vector<PropertyModel>& into, std::vector<PropertyModel> add) {
  for (PropertyModel& p : add) {
    bool replaced = false;
    for (PropertyModel& q : into)
      if (q.code == p.code) {
        // Copied, not moved: the loop goes on comparing p.code with the remaining rows and may
        // assign p again.
        q = p;
        replaced = true;
      }
    if (!replaced) into.push_back(std::move(p));
  }
}
}  // namespace

// When two tables hold the same code, the later call wins but the row keeps the earlier one's
// place in the list.
void AddSettingsProperties(CameraConfig& config) {
  Put(config.properties, ExposureProperties());
  Put(config.properties, WhiteBalanceProperties());
  Put(config.properties, FocusProperties());
  Put(config.properties, FrameGuideProperties());
  Put(config.properties, AfAreaProperties());
  Put(config.properties, LensProperties());
  Put(config.properties, FlashProperties());
  Put(config.properties, DialProperties());
  Put(config.properties, ColourProperties());
  Put(config.properties, MovieProperties());
  Put(config.properties, CameraInfoProperties());
  Put(config.properties, CustomProperties());
  Put(config.properties, LutProperties());
  Put(config.properties, CloudTransferProperties());
  Put(config.properties, FirmwareProperties());
}

}  // namespace sim::settings
