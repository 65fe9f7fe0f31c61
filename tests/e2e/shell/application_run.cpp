/*
 * Runs the real application for a test and replaces its terminate request with a handler that
 * raises a flag before passing the request on, so the test can poll for the end.
 */
#include "application_run.h"

#include <QAction>
#include <atomic>

#include "shell/tether_application.h"
#include "shell/tether_service_factory.h"
#include "tether/menu_tables.h"

namespace {

class Run : public ApplicationRun {
 public:
  bool launch() {
    if (!application_.Launch()) return false;
    // The run's own road to its end, noted on the way (no main loop here returns on it).
    application_.task().setTerminateRequest([this] {
      quitAsked_ = true;
      application_.RequestQuit();
    });
    return true;
  }
  StatusMenuController* shell() override { return application_.shell(); }
  void chooseQuit() override {
    // Without a quit item nothing is triggered and quitAsked() stays false.
    if (shell::QtMenuItem* end = application_.menu().Item(menu_tag::kApplication, menu_tag::kAppEnd))
      end->action()->trigger();
  }
  bool quitAsked() const override { return quitAsked_; }

 private:
  // Declared before application_, so it is destroyed after it and the handler's target outlives
  // the application.
  std::atomic<bool> quitAsked_{false};
  shell::TetherApplication application_{&shell::CreateTetherTaskService};
};

}  // namespace

std::unique_ptr<ApplicationRun> ApplicationRun::Launch() {
  auto run = std::make_unique<Run>();
  if (!run->launch()) return nullptr;
  return run;
}
