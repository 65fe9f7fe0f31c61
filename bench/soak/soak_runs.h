#pragma once
// The two forms of the soak: the application's layers in this process, and the Capdeck executable
// as a helper with this process as its host. Each runs until the minutes pass or `interrupted`
// holds, fills the facts the pass rule reads, and answers false when the run could not start.
#include <atomic>

#include "soak_camera.h"
#include "soak_report.h"

namespace soak {

// Steps the run's clock: the per-minute rows (CSV appended as each closes) and the figures once a second.
class MinuteClock {
 public:
  MinuteClock(const Options& options, Ledger& ledger, FigureSampler& sampler);
  // Samples and closes the minutes that ended; true while the run's time lasts.
  bool Tick();
  // Releases are asked on the period's ticks, none in the last period (its image would be cut off).
  bool ReleaseDue();
  // The camera's losses end half a period before the run does, so that the end is asked of a run
  // whose camera is present and settled (a return cut short by the end is no return to judge).
  bool OutagesOver() const;

 private:
  const Options& options_;
  Ledger& ledger_;
  FigureSampler& sampler_;
  int closed_ = 0;
  long lastSample_ = -1;
  long releases_ = 0;
};

bool RunInProcess(const Options& options, SoakCamera& camera, Ledger& ledger, FigureSampler& sampler,
                  const std::atomic<bool>& interrupted, RunFacts& facts);
bool RunHelper(const Options& options, SoakCamera& camera, Ledger& ledger, FigureSampler& sampler,
               const std::atomic<bool>& interrupted, RunFacts& facts);

// The image files under a folder with their digests (hidden files left out).
std::vector<SavedFile> FilesWithDigests(const std::filesystem::path& folder);

}  // namespace soak
