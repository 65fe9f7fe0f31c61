// What one large request costs the photo editor's helper as it runs: Capdeck started as the helper
// against the simulated camera, a request of the largest frame the channel carries (16 MiB, one
// text argument filling it) written to its standard input, then a small request, twice in turn: once
// one large message has come and gone the allocator places the next one's text where it keeps what
// is freed. Prints, for each kind of large request, the helper's higher peak memory of the two
// (VmHWM, reset just before each frame) until the small request is answered, over the frame's size,
// and its resident memory 3 s after the second against before the first, each against its limit.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "helper_run.h"
#include "proc_status.h"

namespace {

constexpr std::size_t kLargestFrame = 16u * 1024 * 1024;  // the channel's longest frame, after its length
constexpr auto kSettle = std::chrono::seconds(3);
constexpr int kLargeRequests = 2;
constexpr double kPeakLimit = 1.5;        // the peak over the frame
constexpr double kSettledLimitMiB = 2.0;  // resident growth once the requests are answered

host::Value Args(const char* key, host::Value value) {
  return host::Value::Table({{host::Value::String(key), std::move(value)}});
}

// A request whose text argument fills the frame to the channel's longest.
std::string LargeRequest(std::int32_t id, const char* name, const char* key) {
  const std::size_t fixed = host::Frame(id, name, Args(key, host::Value::String(""))).size();
  const std::string text(4 + kLargestFrame - fixed, '1');
  return host::Frame(id, name, Args(key, host::Value::String(text)));
}

struct Figures {
  bool answered = false;
  long beforeKiB = 0, peakKiB = 0, settledKiB = 0;  // the peak: its rise over the resident size before
};

Figures Measure(HelperRun& run, const char* name, const char* key) {
  Figures f;
  if (!run.Launch() || run.ListCamera().empty()) return f;
  CapdeckChild& child = *run.child;
  const std::string pid = std::to_string(child.pid());
  // Settled after start-up: a small request of the same kind first, so that its own first-use
  // allocations are not the large frame's.
  child.Send(host::Frame(run.NextId(), name, Args(key, host::Value::String("13.1"))));
  child.Send(host::Frame(run.NextId(), "getCameraSettings"));
  if (!run.ReplyTo(run.LastId())) return f;
  std::this_thread::sleep_for(kSettle);
  f.beforeKiB = bench::StatusKiB("VmRSS:", pid);
  for (int i = 0; i < kLargeRequests; ++i) {
    const long residentKiB = bench::StatusKiB("VmRSS:", pid);
    bench::ResetPeak(pid);
    const std::string large = LargeRequest(run.NextId(), name, key);
    std::string small = host::Frame(run.NextId(), "getCameraSettings");
    // The frame is written while the helper reads it: the pipe holds little.
    std::thread writer([&child, large, small] { child.Send(large + small); });
    f.answered = run.ReplyTo(run.LastId()).has_value();
    writer.join();
    f.peakKiB = std::max(f.peakKiB, bench::StatusKiB("VmHWM:", pid) - residentKiB);
    std::this_thread::sleep_for(kSettle);
    if (!f.answered) break;
  }
  f.settledKiB = bench::StatusKiB("VmRSS:", pid);
  child.Send(host::Frame(run.NextId(), "shutdown"));
  run.EndChild();
  return f;
}

}  // namespace

int main() {
  HelperRun run(CAPDECK_EXECUTABLE, CAPDECK_ZSDK_MODEL_LIST);
  if (!run.ready()) {
    std::fprintf(stderr, "the simulated camera did not start: %s\n", run.error().c_str());
    return 1;
  }
  const double frameMiB = static_cast<double>(kLargestFrame + 4) / (1024.0 * 1024.0);
  std::printf("a %.1f MiB request written to the helper's standard input, then a small one, %d times in turn\n",
              frameMiB, kLargeRequests);
  struct Kind {
    const char* name;
    const char* key;
  };
  bool all = true;
  for (const Kind& kind : {Kind{"notifyVersion", "lr_version"}, Kind{"downloadThumbnail", "capture_id"}}) {
    const Figures f = Measure(run, kind.name, kind.key);
    all = all && f.answered;
    if (!f.answered) {
      std::printf("%-18s the small request was NOT ANSWERED\n", kind.name);
      continue;
    }
    const double peak = f.peakKiB / 1024.0 / frameMiB;
    const double settled = (f.settledKiB - f.beforeKiB) / 1024.0;
    std::printf(
        "%-18s peak %.1f MiB, %.2f of the frame (limit %.1f: %s); resident %+.1f MiB after %lld s (limit %.0f: "
        "%s; %.1f -> %.1f MiB)\n",
        kind.name, f.peakKiB / 1024.0, peak, kPeakLimit, peak <= kPeakLimit ? "met" : "NOT met", settled,
        static_cast<long long>(kSettle.count()), kSettledLimitMiB, settled <= kSettledLimitMiB ? "met" : "NOT met",
        f.beforeKiB / 1024.0, f.settledKiB / 1024.0);
  }
  return all ? 0 : 1;
}
