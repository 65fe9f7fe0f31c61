#pragma once
// The application as its own start-up makes it (the delegate's launch over the real tethering
// service, the status menu, a standalone run's main window), for a test that also sees the camera
// chain: the two sides' headers cannot meet in one file.
#include <memory>

class StatusMenuController;

class ApplicationRun {
 public:
  // Null when launching ended the run.
  static std::unique_ptr<ApplicationRun> Launch();
  virtual ~ApplicationRun() = default;
  virtual StatusMenuController* shell() = 0;
  // The application menu's quit item, as a person chooses it.
  virtual void chooseQuit() = 0;
  // The run asked the toolkit to end (the main loop would return now).
  virtual bool quitAsked() const = 0;
};
