// soak: hours of live view, a release every period and the camera lost and found on a schedule,
// against the simulated camera on one link, in this process or with Capdeck as a helper. Writes a
// CSV row a minute, prints the summary, and exits 0 only when the run passed its rule.
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "soak_runs.h"

namespace {
std::atomic<bool> g_interrupted{false};
void Interrupt(int) { g_interrupted = true; }
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = soak::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) return std::fprintf(stderr, "soak: %s\n%s", error.c_str(), soak::kUsage), 2;
  if (options->help) return std::fputs(soak::kUsage, stdout), 0;
  if (options->capdeck.empty()) options->capdeck = CAPDECK_APP_DIR "/Contents/MacOS/Capdeck";
  std::signal(SIGINT, Interrupt);
  std::signal(SIGTERM, Interrupt);
  std::signal(SIGPIPE, SIG_IGN);
  if (!options->csv.empty() && !soak::WriteCsvHeader(options->csv))
    return std::fprintf(stderr, "soak: cannot write %s\n", options->csv.c_str()), 2;

  soak::Ledger ledger(soak::Clock::now());
  soak::FigureSampler sampler(::getpid());
  soak::RunFacts facts;
  facts.options = *options;
  bool ran = false;
  {
    soak::SoakCamera camera(*options, ledger, sampler);
    if (camera.Start()) {
      std::printf("soak: %s link, %s, %d minutes\n", soak::LinkName(options->link), soak::ModeName(options->mode),
                  options->minutes);
      std::fflush(stdout);
      ran = options->mode == soak::Mode::InProcess
                ? soak::RunInProcess(*options, camera, ledger, sampler, g_interrupted, facts)
                : soak::RunHelper(*options, camera, ledger, sampler, g_interrupted, facts);
      facts.served = camera.camera().served_images();
      facts.camerasCaptures = static_cast<long>(camera.behaviours().commands->counters().capturesMade);
      facts.lastAskedAt = ledger.LastAsked();
      facts.cutByLoss = ledger.CutByLoss();
    }
  }
  if (!ran) return std::fprintf(stderr, "soak: the run did not start\n"), 1;
  facts.rows = ledger.Rows();
  facts.outages = ledger.Outages();
  facts.opens = ledger.Opens();
  const soak::Verdict verdict = soak::Judge(facts);
  soak::PrintSummary(facts, verdict);
  return verdict.passed() && !g_interrupted ? 0 : 1;
}
