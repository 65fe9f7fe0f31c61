#include "shell/tether_service_factory.h"

#include "platform/debuglog.h"

namespace shell {

std::unique_ptr<TetherTaskService> CreateTetherTaskService() {
  // The tethering service joins here once it exists; without it a run cannot tether.
  debugmsg("CreateTetherTaskService: no tethering service in this build");
  return nullptr;
}

}  // namespace shell
