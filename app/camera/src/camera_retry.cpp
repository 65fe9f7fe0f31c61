#include "camera/camera_retry.h"

#include <utility>

#include "access/korvanelr_objects.h"
#include "port/clock.h"

namespace camera {

RetryQuestions QuestionsOf(IKorvaneLR* services) {
  if (!services) return {};
  return {[services](long error, bool forced) { return services->IsRetryWithErrorCode(error, forced); },
          [services](long error) { return services->IsRetryBySetForceModeShoot(error); }};
}

RetryRule::RetryRule(RetryQuestions questions, long timeoutMs, bool noRetry)
    : questions_(std::move(questions)), timeoutMs_(timeoutMs), noRetry_(noRetry), startMs_(port::now_ms()) {}

void RetryRule::Restart() { startMs_ = port::now_ms(); }

long RetryRule::ElapsedMs() const { return static_cast<long>(port::now_ms() - startMs_); }

bool RetryRule::Again(long error) {
  if (noRetry_) return false;
  if (!questions_.retryable || !questions_.retryable(error, forced_)) return false;
  if (questions_.forceMode && questions_.forceMode(error)) {
    forced_ = true;
    return true;
  }
  if (stopWithoutForce_ || ElapsedMs() >= timeoutMs_) return false;
  port::sleep_ms(pauseMs_);
  return true;
}

long RetryUntilSuccess(const std::function<long()>& attempt, long timeoutMs, long pauseMs) {
  const long long start = port::now_ms();
  long result = attempt();
  while (result != 0 && port::now_ms() - start < timeoutMs) {
    port::sleep_ms(pauseMs);
    result = attempt();
  }
  return result;
}

}  // namespace camera
