// A 64 MiB RAW read through KorvaneLR_Pro.bundle (ReadImage: its size and kind, then its bytes),
// by the front's own ZSDK_ReadImageInfo and ZSDK_ReadImage on the same front, and as a plain copy
// over a loopback socket, against the in-process simulated camera on PTP/IP: MiB/s of each (best
// of the runs) and the ratios to the plain copy.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "bundle_session.h"
#include "sim/capture_files.h"
#include "zsdk/zsdk_entry_points.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint64_t kRawBytes = 64ull << 20;

// Built once and shared by every shot, so putting a new object on the camera does not generate
// another 64 MiB.
std::shared_ptr<const sim::ByteSource> RawFile() {
  sim::media::ExifContent content;
  content.maker_note->path = "DCIM\\100_TEST\\BNCH0001.RWQ";
  content.maker_note->counter = 1;
  return sim::MakeBytes(sim::media::MakeRaw(sim::media::MakeCaptureJpeg(content), {.total_bytes = kRawBytes}));
}

// A RAW in the capture folder, announced in the next change report.
void Put(bench::BundleSession& session, const std::shared_ptr<const sim::ByteSource>& raw, int n) {
  // The object is added under with_state and announced only afterwards, so a reader that reacts to
  // the report finds it in place.
  session.camera().with_state([&](sim::CameraState& state) {
    sim::ObjectInfo info;
    info.storage_id = state.objects.storage_ids().front();
    info.format = sim::ptp::fmt::Undefined;
    info.parent = state.capture_folder;
    char name[16];
    // Shot 1 becomes BNCH0001.RWQ, 12 characters and the terminator, which fits the 16 bytes.
    std::snprintf(name, sizeof name, "BNCH%04d.RWQ", n);
    info.filename = name;
    info.capture_date = "20261227T010000";
    state.objects.add(info, raw);
    return 0;
  });
  session.behaviours().announce(0xD20E, 1);
}

// Calls ready() before looking at the clock, so it is tried at least once, then about every
// millisecond for up to 30 seconds. The predicates call into the bundle or the front, so each try
// is a real request.
template <class Ready>
bool Await(Ready ready) {
  const auto end = Clock::now() + std::chrono::seconds(30);
  while (!ready()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  sim::CameraConfig config = sim::DefaultConfig();
  config.big_object_bytes = 0;
  config.sample_images = 0;
  bench::BundleSession session(config);
  if (!session.ok()) return 1;
  auto readImage = session.Entry<klr::ReadImage>("ReadImage");
  auto readInfo = session.FrontEntry<long (*)(char**, ZSDK_ImageInformation*)>("ZSDK_ReadImageInfo");
  auto readData = session.FrontEntry<long (*)(char**, unsigned char*, long)>("ZSDK_ReadImage");
  auto* services = static_cast<IKorvaneLR*>(session.Create(kObjectCameraServices));
  if (!readImage || !readInfo || !readData || !services) return std::fprintf(stderr, "an entry point is missing\n"), 1;
  char** cameraHandle = reinterpret_cast<char**>(services->GetCameraHandle());
  const auto raw = RawFile();
  // Shared by all three reads, with 4096 bytes to spare beyond the file.
  std::vector<uint8_t> buffer(raw->size() + 4096);
  int shot = 0;

  // Each path keeps its own best, so the ratios printed at the end may compare figures from
  // different runs.
  double bundleBest = 0, frontBest = 0, copyBest = 0;
  for (int run = 0; run < runs; ++run) {
    Put(session, raw, ++shot);
    unsigned long size = 0;
    int kind = -1;
    unsigned long origin = 0;
    char counter[32], file[261], folder[261], flag = 0, time[20];
    // With a null buffer ReadImage reports only the size and kind. kind stays at -1 until an image
    // is there, which ends the wait; an error ends it too, and a size still at 0 then fails the
    // comparison with the RAW.
    if (!Await([&] {
          return readImage(session.handle(), nullptr, &size, &kind, &origin, counter, file, folder, &flag, time) != 0 ||
                 kind >= 0;
        }) || size != raw->size())
      return std::fprintf(stderr, "the bundle did not announce the RAW\n"), 1;
    // The clock starts after the announcement has been seen, so waiting for it is not part of the
    // throughput.
    auto t0 = Clock::now();
    if (readImage(session.handle(), reinterpret_cast<char*>(buffer.data()), &size, &kind, &origin, counter, file, folder,
                  &flag, time) != 0)
      return std::fprintf(stderr, "ReadImage failed\n"), 1;
    bundleBest = std::max(bundleBest, bench::MBps(raw->size(), Clock::now() - t0));

    // The front gets a shot of its own: over five runs the bundle reads the odd numbers from 1 to
    // 9 and the front the even ones from 2 to 10.
    Put(session, raw, ++shot);
    ZSDK_ImageInformation info{};
    // Success alone is not enough, as the call can return 0 with no data to read yet. Unlike the
    // bundle's wait, an error here is simply tried again until the time runs out.
    if (!Await([&] { return readInfo(cameraHandle, &info) == 0 && info.dataSize > 0; }))
      return std::fprintf(stderr, "the front did not announce the RAW\n"), 1;
    t0 = Clock::now();
    if (readData(cameraHandle, buffer.data(), static_cast<long>(buffer.size())) != 0)
      return std::fprintf(stderr, "ZSDK_ReadImage failed\n"), 1;
    frontBest = std::max(frontBest, bench::MBps(raw->size(), Clock::now() - t0));

    // Copies the same bytes into the same buffer, which makes it the yardstick for the other two.
    copyBest = std::max(copyBest, bench::MBps(raw->size(), bench::PlainCopy(*raw, buffer)));
  }
  // Released by hand before the session, a local of main, is destroyed and calls Exit.
  services->release();

  std::printf("64 MiB RAW, best of %d, PTP/IP on loopback\n", runs);
  std::printf("  plain loopback copy:          %8.1f MiB/s\n", copyBest);
  std::printf("  front ZSDK_ReadImage:         %8.1f MiB/s  %.3f of the copy\n", frontBest, frontBest / copyBest);
  std::printf("  bundle ReadImage:             %8.1f MiB/s  %.3f of the copy\n", bundleBest, bundleBest / copyBest);
  std::printf("  ratio (bundle / front):       %8.3f\n", frontBest > 0 ? bundleBest / frontBest : 0.0);
  return 0;
}
