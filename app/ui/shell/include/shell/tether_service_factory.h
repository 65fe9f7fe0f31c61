#pragma once
// The tethering service the application's delegate creates at start.
#include <memory>

#include "tether/tether_task_service.h"

namespace shell {
// Null while the service cannot be made; launching then ends the run.
std::unique_ptr<TetherTaskService> CreateTetherTaskService();
}  // namespace shell
