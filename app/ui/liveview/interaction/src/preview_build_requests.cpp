/*
 * Repeats the build until it succeeds with count_ still at 1; otherwise count_ returns to 1 for
 * another pass.
 */
#include "liveview_interaction/preview_build_requests.h"

namespace liveview_ui {

void PreviewBuildRequests::Run(const std::function<bool()>& build) {
  for (;;) {
    const bool done = build();
    int expected = 1;
    if (done && count_.compare_exchange_strong(expected, 0)) return;
    count_.store(1);
  }
}

}  // namespace liveview_ui
