#pragma once
// The running application around the delegate: the Qt main menu, the host channel on standard input,
// the power service, and the termination road through the delegate's quit answer.
#include <QMenuBar>
#include <functional>
#include <memory>

#include "port/power.h"
#include "port/process.h"
#include "shell/qt_main_menu.h"
#include "shell/status_menu_controller.h"
#include "shell/tether_run_start.h"
#include "tether/host_message.h"
#include "tether/tether_task.h"

class QApplication;

namespace shell {

class TetherApplication : public AgRCMessageListener {
 public:
  explicit TetherApplication(TetherServiceFactory factory);
  ~TetherApplication() override;

  // The delegate's init, then launching's end. False when the run ends at launch.
  bool Launch();
  // The application's quit road: granted only by the delegate.
  void RequestQuit();

  TetherTask& task() { return task_; }
  QtMainMenu& menu() { return *menu_; }
  QMenuBar* menuBar() { return bar_.get(); }

  // Who serves the host's requests in a tether run: by default each goes to the tethering service's
  // dispatch on the host channel's request queue, "shutdown" to the delegate's shut-down.
  using RequestHandler = std::function<void(std::unique_ptr<CRCMessage>)>;
  void SetRequestHandler(RequestHandler handler) { requestHandler_ = std::move(handler); }
  // The dispatch the default handler runs (on the request queue).
  void DispatchToService(const CRCMessage& message);
  // The shell's windows: the camera seam and how the main window is built, before Launch.
  void SetShellOptions(StatusMenuController::Options options) { shellOptions_ = std::move(options); }
  StatusMenuController* shell() const { return run_.shell.get(); }

  // The host channel's listener.
  void messageIsAvailable() override;
  void readHandleIsFinished() override;

 private:
  void ConnectMenuActions();

  TetherServiceFactory factory_;
  RequestHandler requestHandler_;
  TetherTask task_;
  std::unique_ptr<QMenuBar> bar_;
  std::unique_ptr<QtMainMenu> menu_;
  std::unique_ptr<port::power::PowerService> power_;
  std::shared_ptr<port::dispatch::Queue> notifyQueue_;
  std::unique_ptr<AgRCMessageAccumulator> accumulator_;
  std::unique_ptr<port::process::InputReader> input_;
  std::shared_ptr<port::dispatch::Queue> requestQueue_;
  StatusMenuController::Options shellOptions_;
  TetherRun run_;
};

}  // namespace shell
