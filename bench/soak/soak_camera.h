#pragma once
// The soak's simulated camera: a run folder with its own HOME, the KV0022 tethering camera on the
// chosen link with its loss and return on the run's schedule, the settings that open it, and the
// environment a helper-mode child needs to reach it.
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "process_figures.h"
#include "sim/camera_links.h"
#include "sim/tether/tether_camera.h"
#include "soak_ledger.h"
#include "soak_options.h"

namespace soak {

// Samples a process's figures once a second; the settled level is the least of the last seconds,
// so a worker thread that lives for a moment does not count.
class FigureSampler {
 public:
  explicit FigureSampler(pid_t pid) : pid_(pid) {}
  void SetPid(pid_t pid);
  ProcessFigures Sample();
  ProcessFigures Settled() const;

 private:
  mutable std::mutex m_;
  pid_t pid_;
  std::deque<ProcessFigures> recent_;
};

class SoakCamera {
 public:
  SoakCamera(const Options& options, Ledger& ledger, FigureSampler& sampler);
  ~SoakCamera();
  SoakCamera(const SoakCamera&) = delete;
  SoakCamera& operator=(const SoakCamera&) = delete;

  // Starts the links and writes the settings into HOME; false with the reason on standard error.
  bool Start();
  // The loss-and-return schedule, from now until StopOutages (which leaves the camera present; a
  // second call does nothing).
  void StartOutages();
  void StopOutages();

  sim::Camera& camera() { return *camera_; }
  sim::tether::TetherBehaviours& behaviours() { return behaviours_; }
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path home() const { return root_ / "home"; }
  // The storage folder of a standalone run.
  std::filesystem::path pictures() const { return home() / "Pictures" / "soak"; }
  // What a child process needs to reach the camera (the ports, the bus, HOME).
  std::map<std::string, std::string> ChildEnvironment() const;

 private:
  const Options options_;
  Ledger& ledger_;
  FigureSampler& sampler_;
  std::filesystem::path root_;
  std::unique_ptr<sim::Camera> camera_;
  sim::tether::TetherBehaviours behaviours_;
  std::unique_ptr<sim::CameraLinks> links_;
  std::unique_ptr<sim::OutageSchedule> outages_;
  uint16_t notifyPort_ = 0;
};

}  // namespace soak
