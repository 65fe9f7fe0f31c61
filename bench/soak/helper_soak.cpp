// The helper form: the Capdeck executable started as a photo editor's helper, with this process
// as its host (a codec of its own): "doCapture" every period and "startDownload" for each image it
// announces, the camera connected again on each "deviceAdded".
#include <sys/prctl.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "capdeck_child.h"
#include "host_codec.h"
#include "sim/sha256.h"
#include "soak_runs.h"
#include "tether/tether_task.h"

namespace soak {

namespace {

using host::Value;
constexpr auto kPoll = std::chrono::milliseconds(50);
constexpr auto kListWithin = std::chrono::seconds(60);
constexpr auto kEndWithin = std::chrono::seconds(30);

Value Args(const char* key, Value value) { return Value::Table({{Value::String(key), std::move(value)}}); }

class Host {
 public:
  Host(CapdeckChild& child, Ledger& ledger, RunFacts& facts) : child_(child), ledger_(ledger), facts_(facts) {}

  bool Send(const std::string& name, const Value& args = Value::Nil()) {
    asked_[++id_] = name;
    return child_.Send(host::Frame(id_, name, args));
  }
  // A capture asked: one still waiting for its image counts as failed (a refused release is
  // answered with an error, but a release the camera took and that made no image shows only as no
  // image).
  void Capture() {
    if (captureOpen_) ledger_.Failed(captureAskedAt_);
    captureOpen_ = true;
    captureAskedAt_ = ledger_.Asked();
    Send("doCapture");
  }
  // Handles what the child said within the time; false once its output ended.
  bool Step(std::chrono::milliseconds within) {
    auto m = child_.Next(within);
    if (!m) return !child_.OutputEnded();
    if (m->id != 0) {
      const std::string asked = asked_.count(m->id) ? asked_[m->id] : std::string();
      asked_.erase(m->id);
      if (asked == "listDevices") ListedDevices(*m);
      if (asked == "doCapture" && m->name != "ok") {
        captureOpen_ = false;
        ledger_.Failed(captureAskedAt_);
      }
      if (asked == "startDownload" && m->name != "ok")
        std::fprintf(stderr, "soak: startDownload refused: %s\n", m->arguments.TextAt("error_description").c_str());
      return true;
    }
    if (m->name == "deviceAdded") {
      ledger_.Opened();
      Connect(m->arguments.TextAt("device_id"));
    } else if (m->name == "deviceRemoved") {
      device_.clear();
    } else if (m->name == "objectWasAdded") {
      captureOpen_ = false;
      Send("startDownload", Args("capture_id", Value::Number(m->arguments.NumberAt("capture_id"))));
    } else if (m->name == "fileDownloadComplete") {
      const std::string path = m->arguments.TextAt("file_path");
      facts_.saved.push_back({path, sim::Sha256OfFile(path)});
      ledger_.Saved();
    }
    return true;
  }
  bool connected() const { return !device_.empty(); }
  void Connect(const std::string& device) {
    device_ = device;
    Send("connectDevice", Args("device_id", Value::String(device)));
  }

 private:
  void ListedDevices(const host::Message& m) {
    const Value* devices = m.arguments.At("devices");
    const Value* device = devices ? devices->At(1.0) : nullptr;
    if (device && !connected()) {
      ledger_.Opened();
      Connect(device->TextAt("device_id"));
    }
  }

  CapdeckChild& child_;
  Ledger& ledger_;
  RunFacts& facts_;
  std::map<std::int32_t, std::string> asked_;
  std::int32_t id_ = 0;
  std::string device_;
  bool captureOpen_ = false;
  double captureAskedAt_ = 0;
};

}  // namespace

bool RunHelper(const Options& options, SoakCamera& sim, Ledger& ledger, FigureSampler& sampler,
               const std::atomic<bool>& interrupted, RunFacts& facts) {
  facts.framesCounted = false;
  // The child takes the helper's part from its parent's name.
  ::prctl(PR_SET_NAME, STARTING_LIGHTROOM, 0, 0, 0);
  std::map<std::string, std::string> env = sim.ChildEnvironment();
  env["QT_QPA_PLATFORM"] = "offscreen";
  // No bus: the power service only logs.
  env["DBUS_SYSTEM_BUS_ADDRESS"] = env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + (sim.root() / "no-bus").string();
  for (const char* passed : {"ASAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS", "UBSAN_OPTIONS", "PATH"})
    if (const char* v = std::getenv(passed)) env[passed] = v;
#if defined(__SANITIZE_THREAD__)
  // The child is built with the thread sanitizer too; as in the helper's end-to-end tests, reports
  // from inside the toolkit's and the bus's libraries, which it cannot see into, are set aside.
  const std::filesystem::path suppressions = sim.root() / "tsan.supp";
  std::ofstream(suppressions) << "race:libQt6Core.so\nrace:libQt6DBus.so\nrace:libglib-2.0.so\n";
  env["TSAN_OPTIONS"] += " suppressions=" + suppressions.string();
#endif
  CapdeckChild child;
  const std::string errors = (sim.root() / "capdeck-stderr.txt").string();
  if (!child.Start(options.capdeck, env, errors)) {
    std::fprintf(stderr, "soak: cannot start %s\n", options.capdeck.c_str());
    return false;
  }
  sampler.SetPid(child.pid());
  Host host(child, ledger, facts);

  // Asked until the camera is listed (it connects a moment after launch).
  const auto listBy = Clock::now() + kListWithin;
  while (!host.connected() && Clock::now() < listBy && !interrupted) {
    if (!host.Send("listDevices")) break;
    const auto askedAt = Clock::now();
    while (!host.connected() && Clock::now() - askedAt < std::chrono::milliseconds(500))
      if (!host.Step(kPoll)) break;
  }
  if (!host.connected()) std::fprintf(stderr, "soak: the helper listed no camera\n");

  sim.StartOutages();
  MinuteClock clock(options, ledger, sampler);
  uint64_t framesSeen = sim.behaviours().commands->counters().framesServed;
  bool running = true;
  while (!interrupted && running && clock.Tick()) {
    if (clock.OutagesOver()) sim.StopOutages();
    if (clock.ReleaseDue()) host.Capture();
    running = host.Step(kPoll);
    const uint64_t served = sim.behaviours().commands->counters().framesServed;
    for (; framesSeen < served; ++framesSeen) ledger.Frame();
  }
  if (!running) std::fprintf(stderr, "soak: the helper's output ended during the run\n");
  facts.settledAtEnd = sampler.Settled();
  facts.endedAt = ledger.Now();
  sim.StopOutages();

  const auto stopStart = Clock::now();
  host.Send("shutdown");
  child.CloseInput();
  std::optional<int> status;
  while (!status && Clock::now() - stopStart < kEndWithin) {
    host.Step(kPoll);
    status = child.WaitExit(std::chrono::milliseconds(20));
  }
  if (status) facts.stopSeconds = std::chrono::duration<double>(Clock::now() - stopStart).count();
  else child.Kill();
  if (status && !(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)) {
    std::fprintf(stderr, "soak: the helper ended with status %d; the end of its error output:\n", *status);
    std::ifstream in(errors, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    constexpr size_t kShown = 8 * 1024;
    std::fputs((text.size() > kShown ? text.substr(text.size() - kShown) : text).c_str(), stderr);
    facts.stopSeconds = -1;
  }
  return true;
}

}  // namespace soak
