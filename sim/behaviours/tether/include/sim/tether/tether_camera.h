#pragma once
// The simulated camera a tethering application meets: the default camera with every parameter and
// settings property the SDK's commands read, the shooting priority and the release modes it lists,
// and the shooting, live-view and settings behaviours installed. camsim runs this camera, and the
// application's end-to-end tests start from it.
#include <memory>
#include <optional>
#include <string>

#include "command_behaviours.h"
#include "sim/camera.h"
#include "sim/settings/settings_behaviours.h"
#include "sim/tether/settings_block.h"

namespace sim::tether {

// Shooting priority (0xD207): 1 the camera's, 2 the computer's.
inline constexpr uint16_t kPriorityMode = 0xD207;
// The release codes the camera lists in its capture property's description (0xD208): single shot,
// half press, full press, bulb and custom white balance. It also takes the codes that end a press
// or a bulb exposure, which a camera does not list.
inline constexpr int64_t kReleaseCodes[] = {0x0104, 0x0200, 0x0304, 0x0500, 0x8000};
// Focus modes (0x500A): manual, AF-S, AF-C.
inline constexpr int64_t kFocusModes[] = {0x0001, 0x8001, 0x8002};
// The focus position (0xD171): its description lists the six numbers of the focus-position
// capability (the near and far ends, two spans, the large and the small step); any position is taken.
inline constexpr uint16_t kFocusPosition = 0xD171;
inline constexpr int64_t kFocusPositionCaps[] = {40, 4, 6, 18, 10, 1};

// The camera, reporting `model` as its model and product name (a name the model list knows), with
// the properties and product id of the family the model list pairs it with.
CameraConfig TetherCameraConfig(const std::string& model);
// The camera camsim serves and the end-to-end chains start from: TetherCameraConfig's, under
// another name only when one is given (the host picks the model's module by the name).
CameraConfig ServedCameraConfig(const std::string& model, const std::optional<std::string>& name = std::nullopt);

// The behaviours a camera of TetherCameraConfig runs; they live as long as this object and the camera.
struct TetherBehaviours {
  std::shared_ptr<commands::CommandBehaviours> commands;
  settings::SettingsBehaviours settings;
  std::shared_ptr<SettingsBlock> settingsBlock;
};
TetherBehaviours InstallTetherBehaviours(Camera& camera, commands::Settings settings = {});

}  // namespace sim::tether
