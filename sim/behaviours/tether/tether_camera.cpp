/*
 * Builds the configuration of a simulated camera that a tethering host can drive, then attaches
 * the code that acts for it. The configuration starts from the model's family, and later steps add
 * or replace properties on that same object. Behaviours go on afterwards, onto a Camera that
 * already exists, and what they return goes back to the caller in one struct.
 */
#include "sim/tether/tether_camera.h"

#include <vector>

#include "sim/families/family_models.h"
#include "sim/model.h"
#include "sim/params/param_model.h"
#include "sim/tether/camera_controls.h"
#include "sim/tether/family_roads.h"
#include "sim/tether/image_quality_properties.h"
#include "sim/tether/lens_controls.h"
#include "sim/tether/media_folders.h"
#include "sim/settings/settings_model.h"

namespace sim::tether {

CameraConfig TetherCameraConfig(const std::string& model) {
  CameraConfig config = families::FamilyCameraConfig(model);
  params::AddParameterProperties(config);
  settings::AddSettingsProperties(config);
  // The camera starts in its own priority; a tethering host takes it over.
  ReplaceProperty(
      config.properties,
      PropertyModel::Integer(kPriorityMode, ptp::DataType::UInt16, true, 1).Enumeration({int64_t{1}, int64_t{2}}));
  std::vector<PropValue> codes(std::begin(kReleaseCodes), std::end(kReleaseCodes));
  ReplaceProperty(config.properties, PropertyModel::Integer(commands::kCaptureFunction, ptp::DataType::UInt16, true, 0)
                                         .Enumeration(std::move(codes))
                                         .TakesUnlisted());
  std::vector<PropValue> focus(std::begin(kFocusModes), std::end(kFocusModes));
  ReplaceProperty(config.properties,
                  PropertyModel::Integer(0x500A, ptp::DataType::UInt16, true, 0x8001).Enumeration(std::move(focus)));
  std::vector<PropValue> focusCaps(std::begin(kFocusPositionCaps), std::end(kFocusPositionCaps));
  ReplaceProperty(config.properties, PropertyModel::Integer(kFocusPosition, ptp::DataType::Int16, true, 500)
                                         .Enumeration(std::move(focusCaps))
                                         .TakesUnlisted());
  AddCameraControls(config);
  AddImageQualityProperties(config);
  AddLensControls(config);
  AddFamilyRoads(config);
  return config;
}

CameraConfig ServedCameraConfig(const std::string& model, const std::optional<std::string>& name) {
  CameraConfig config = TetherCameraConfig(model);
  // Only an absent name keeps the one the configuration already has; a present but empty string
  // would replace it.
  if (name) config.name = *name;
  return config;
}

TetherBehaviours InstallTetherBehaviours(Camera& camera, commands::Settings settings) {
  TetherBehaviours b;
  b.commands = commands::CommandBehaviours::Install(camera, settings);
  b.settings = settings::InstallSettingsBehaviours(camera);
  b.settingsBlock = SettingsBlock::Install(camera);
  // b.commands has to be set before this point: the weak pointer is taken here, and one taken from
  // an empty pointer could never announce anything. Being weak, the callback does not keep the
  // command behaviours alive; once their last owner lets go, a lens change is simply not
  // announced.
  InstallLensControls(camera, [commands = std::weak_ptr(b.commands)](uint16_t code, uint32_t value) {
    if (auto c = commands.lock()) c->announce(code, value);
  });
  InstallMediaFolders(camera);
  return b;
}

}  // namespace sim::tether
