#include "shell/tether_service_factory.h"

#include "platform/localized_text.h"
#include "port/appkit/alert.h"
#include "port/dispatch.h"
#include "tether/tether_task_service_adapter.h"
#include "ui/texts.h"

namespace shell {
namespace {

// A modal alert with one "OK" button, shown on the main thread.
void ShowAlert(const QString& message, const QString& informative) {
  port::dispatch::SyncOnMainQueue([&] {
    port::appkit::Alert alert;
    alert.SetMessageText(message);
    alert.SetInformativeText(informative);
    alert.AddButton("OK");
    alert.RunModal();
  });
}

}  // namespace

std::unique_ptr<TetherTaskService> CreateTetherTaskService() {
  TetherStartAlerts alerts;
  alerts.exclusion = [] {
    ShowAlert(ui::Text("EXCLUSION_ERROR_TITLE"),
              ui::Text("LRPLUGIN_EXCLUSION_ERROR_MESSAGE").arg(ui::Text("PLUGIN_MANAGER_NAME")));
  };
  alerts.bundleMissing = [](const std::string& path) {
    ShowAlert(ui::Text("BUNDLE_MISSING_TITLE"), ui::Text("BUNDLE_MISSING_MESSAGE").arg(QString::fromStdString(path)));
  };
  alerts.startCheck = [] { ShowAlert("Capdeck", "Initialization Failed"); };
  return std::make_unique<ImageCaptureTetherTaskService>(alerts);
}

}  // namespace shell
