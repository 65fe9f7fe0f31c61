#include "application_menu.h"

#include "shell/tether_application.h"
#include "tether/menu_tables.h"

namespace {

class RunMenu : public ApplicationMenu {
 public:
  QMenuBar* bar() override { return application_.menuBar(); }
  QMenu* viewMenu() override {
    auto* view = static_cast<shell::QtMenu*>(application_.menu().Submenu(menu_tag::kView));
    return view ? view->menu() : nullptr;
  }
  QAction* cameraStatusItem() override {
    shell::QtMenuItem* item = application_.menu().Item(menu_tag::kView, menu_tag::kViewCameraStatus);
    return item ? item->action() : nullptr;
  }
  void setShell(TetherShellServices* shell) override { application_.task().setShell(shell); }

 private:
  shell::TetherApplication application_{nullptr};
};

}  // namespace

std::unique_ptr<ApplicationMenu> ApplicationMenu::Create() { return std::make_unique<RunMenu>(); }
