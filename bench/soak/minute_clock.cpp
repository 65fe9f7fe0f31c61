/*
 * Paces a run by the ledger's clock. The driver's loop polls Tick, which samples the process once
 * a second and closes a row for each full minute, then asks ReleaseDue and OutagesOver what else
 * is due. Once the loop has ended, FilesWithDigests walks the storage folder.
 */
#include <filesystem>

#include "sim/sha256.h"
#include "soak_runs.h"

namespace soak {

MinuteClock::MinuteClock(const Options& options, Ledger& ledger, FigureSampler& sampler)
    : options_(options), ledger_(ledger), sampler_(sampler) {}

bool MinuteClock::Tick() {
  const double now = ledger_.Now();
  const long second = static_cast<long>(now);
  if (second != lastSample_) {
    lastSample_ = second;
    const ProcessFigures figures = sampler_.Sample();
    // A loop, since a late call can cross several minutes: at 185 s with closed_ at 1, rows 2 and
    // 3 close with the same figures.
    while (closed_ < options_.minutes && now >= (closed_ + 1) * 60.0) {
      const MinuteRow row = ledger_.CloseMinute(++closed_, figures);
      if (!options_.csv.empty()) AppendCsvRow(options_.csv, row);
    }
  }
  return closed_ < options_.minutes;
}

bool MinuteClock::ReleaseDue() {
  const double every = static_cast<double>(options_.captureEvery.count());
  const double now = ledger_.Now();
  if (now < (releases_ + 1) * every || now >= options_.minutes * 60.0 - every) return false;
  // Missed periods are dropped, not made up: with a 10 s period, a first call at 35 s gives one
  // release and the next is due at 40 s.
  releases_ = static_cast<long>(now / every);
  return true;
}

bool MinuteClock::OutagesOver() const {
  return ledger_.Now() >= options_.minutes * 60.0 - static_cast<double>(options_.outageEvery.count()) / 2;
}

std::vector<SavedFile> FilesWithDigests(const std::filesystem::path& folder) {
  std::vector<SavedFile> out;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file() || it->path().filename().string().starts_with(".")) continue;
    out.push_back({it->path().string(), sim::Sha256OfFile(it->path().string())});
  }
  return out;
}

}  // namespace soak
