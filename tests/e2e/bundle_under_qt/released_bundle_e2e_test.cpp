// The camera access bundle carries its own copy of the main-queue hooks and connects them to the
// application's toolkit. Released off the main thread at the end of a run while the main loop turns
// (as a host run's fatal error ends it), its code must still be there when the toolkit frees those
// connections: the application once ended with SIGSEGV there.
#include <dlfcn.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include "view_chain.h"

namespace {

bool Mapped(const std::string& part) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

class BundleUnderQt : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  e2e::NoImages service_;
};

TEST_P(BundleUnderQt, ReleasedOffTheMainThreadItStaysMappedAndTheLoopRunsOn) {
  ASSERT_NO_FATAL_FAILURE(OpenChain(GetParam(), service_));
  ASSERT_TRUE(Mapped("KorvaneLR_Pro.bundle"));
  Pump();
  object_.reset();
  // Only the camera binding holds the bundle now, as in the application.
  ASSERT_EQ(::dlclose(library_), 0);
  library_ = nullptr;
  std::atomic<bool> released{false};
  std::thread release([&] {
    CKVCamera::ReleaseSDK();
    released = true;
  });
  // The main loop keeps turning while the bundle is let go, as the application's does.
  const bool done = Until([&] { return released.load(); });
  release.join();
  ASSERT_TRUE(done);
  Pump();
  EXPECT_TRUE(Mapped("KorvaneLR_Pro.bundle"));
  // Loaded again, it opens the camera as before.
  heard_.Clear();
  ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
  EXPECT_TRUE(object_->IsCameraConnect());
}

INSTANTIATE_TEST_SUITE_P(Links, BundleUnderQt, ::testing::Values(Link::Usb, Link::Network));

}  // namespace
