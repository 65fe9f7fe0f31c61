#pragma once
// The one retry rule of releases, zoom changes, live-view switches and settings transfers, on the
// injectable clock (port::clock) so long time-outs run in virtual time in tests.
//
// After a failed attempt: stop unless the camera-services object calls the error retryable; when it
// answers a force-mode case (the camera was just switched to force mode) try again at once, without a
// time check; else stop once the time-out, counted from the start, has passed.
#include <functional>

class IKorvaneLR;

namespace camera {

// The pause between attempts of the release, live-view and priority loops: short, so the camera is not
// flooded, and far below any time-out they use.
inline constexpr long kRetryBackoffMs = 10;
// The pause of the zoom, lens-zoom and settings-transfer loops.
inline constexpr long kSlowRetryPauseMs = 200;
// The busy error of the camera, and the bundle's own busy result.
inline constexpr long kCameraBusyError = 0x1006;
inline constexpr long kBundleBusyResult = -100;

// The two questions of the camera-services object the rule asks.
struct RetryQuestions {
  std::function<bool(long error, bool forced)> retryable;
  std::function<bool(long error)> forceMode;
};

// The questions of a camera-services object; none (every failure final) without one.
RetryQuestions QuestionsOf(IKorvaneLR* services);

class RetryRule {
 public:
  // timeoutMs counts from now; noRetry makes every failure final.
  RetryRule(RetryQuestions questions, long timeoutMs, bool noRetry = false);

  // Asked after a failed attempt with the camera error it gave: true to try again. A true answer has
  // already waited the pause unless the retry follows a force-mode switch.
  bool Again(long error);

  // Restarts the time-out from now (the settings transfers count from their first failure).
  void Restart();
  long ElapsedMs() const;
  bool Forced() const { return forced_; }
  void SetPauseMs(long ms) { pauseMs_ = ms; }
  // Without a force-mode case, stop at the first failure (a lens zoom that is not kept trying).
  void SetStopWithoutForce(bool stop) { stopWithoutForce_ = stop; }

 private:
  RetryQuestions questions_;
  long timeoutMs_;
  bool noRetry_;
  bool forced_ = false;
  bool stopWithoutForce_ = false;
  long pauseMs_ = kRetryBackoffMs;
  long long startMs_;
};

// Retries attempt() (0 is success) until it succeeds or the time-out has passed, pausing the back-off
// between attempts; a time-out of 0 gives one attempt. Returns the last result.
long RetryUntilSuccess(const std::function<long()>& attempt, long timeoutMs, long pauseMs = kRetryBackoffMs);

}  // namespace camera
