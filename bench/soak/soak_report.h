#pragma once
// The soak's pass rule, its per-minute CSV and the summary table.
#include <string>
#include <vector>

#include "sim/camera.h"
#include "soak_ledger.h"
#include "soak_options.h"

namespace soak {

struct SavedFile {
  std::string path;
  std::string sha256;
};

// Everything the rule looks at, gathered once the run stopped.
struct RunFacts {
  Options options;
  bool framesCounted = true;  // live view runs where the run can see its frames
  std::vector<MinuteRow> rows;
  std::vector<Outage> outages;
  std::vector<double> opens;
  std::vector<sim::ServedImage> served;
  std::vector<SavedFile> saved;
  ProcessFigures settledAtEnd;  // the level before the run was asked to end
  long camerasCaptures = 0;    // releases the camera ran
  double lastAskedAt = -1;     // seconds from the start to the last capture asked
  long cutByLoss = 0;          // captures asked before a loss that the loss ended
  double stopSeconds = -1;     // from the ask to end to the run's end
  double endedAt = 0;          // seconds from the start when it was asked to end
};

struct Verdict {
  std::vector<std::string> failures;
  std::vector<std::string> notes;  // rules that could not apply to this run, and why
  bool passed() const { return failures.empty(); }
};

// The reconnect bound of a link: seconds from plug-back to open and to the first frame.
double ReconnectLimit(Link link);
Verdict Judge(const RunFacts& facts);
// Rows as CSV with a header line; false when the file cannot be written.
bool WriteCsvHeader(const std::string& path);
bool AppendCsvRow(const std::string& path, const MinuteRow& row);
// The summary table and the verdict, on standard output.
void PrintSummary(const RunFacts& facts, const Verdict& verdict);

}  // namespace soak
