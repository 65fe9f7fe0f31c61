/*
 * Routes a named host message to the service method that handles it. The name is compared with a
 * fixed table, and the first match is called with the message's id and arguments. "shutdown" is
 * tested last and apart from the table, because ShutdownRequest takes the caller's callback and
 * data instead of an id and arguments. A name that matches nothing is logged and dropped, with no
 * reply sent from here.
 */
#include <string>

#include "platform/debuglog.h"
#include "tether/tether_service.h"

namespace {
using Handler = void (CImageCaptureTetherService::*)(std::int32_t, const AgLuaTE*);
struct Route {
  const char* name;
  Handler handler;
};
// Tested in this order; names match exactly.
constexpr Route kRoutes[] = {
    {"listDevices", &CImageCaptureTetherService::listDevices},
    {"getDeviceInfo", &CImageCaptureTetherService::getDeviceInfo},
    {"notifyVersion", &CImageCaptureTetherService::notifyVersion},
    {"connectDevice", &CImageCaptureTetherService::connectDevice},
    {"disconnectDevice", &CImageCaptureTetherService::disconnectDevice},
    {"doCapture", &CImageCaptureTetherService::doCapture},
    {"downloadThumbnail", &CImageCaptureTetherService::downloadThumbnail},
    {"getCaptureInfo", &CImageCaptureTetherService::getCaptureInfo},
    {"startDownload", &CImageCaptureTetherService::startDownload},
    {"getCameraSettings", &CImageCaptureTetherService::getCameraSettings},
};
}  // namespace

void DispatchHostMessage(CImageCaptureTetherService* service, const CRCMessage& message,
                         CImageCaptureTetherService::ShutdownCallback shutdownCallback, void* shutdownData) {
  if (service == nullptr) return;
  // A message without a name becomes an empty string, which matches no route.
  const std::string name = message.name ? static_cast<std::string>(*message.name) : std::string();
  debugmsg("Received message: %s", name.c_str());
  for (const Route& route : kRoutes) {
    if (name == route.name) {
      (service->*route.handler)(message.messageId, message.arguments.get());
      return;
    }
  }
  if (name == "shutdown") service->ShutdownRequest(shutdownCallback, shutdownData);
}
