#include <cerrno>
#include <memory>

#include "handle_objects.h"

namespace platform {

ThreadHandle::ThreadHandle(LPTHREAD_START_ROUTINE routine, void* argument)
    : HandleObj(kThreadHandle), record_(std::make_shared<ThreadRecord>()) {
  record_->routine = routine;
  record_->argument = argument;
}

ThreadHandle::~ThreadHandle() {
  close();
  // A thread nobody joined gives its resources back when it ends.
  std::lock_guard<std::mutex> g(joinMutex_);
  if (started_ && !joined_) pthread_detach(thread_);
}

int ThreadHandle::close() {
  if (closed_.exchange(true)) return 0;
  // The running thread keeps its own share of the record; its Set on the closed event is refused.
  return record_->exitEvent.close();
}

long ThreadHandle::Start() {
  auto share = std::make_unique<std::shared_ptr<ThreadRecord>>(record_);
  const int rc = pthread_create(&thread_, nullptr, ThreadFunc, share.get());
  if (rc == 0) {
    share.release();  // the thread owns it now
    started_ = true;
  }
  startError = rc;
  return rc;
}

int ThreadHandle::SetPriority(int priority) {
  if (!started_) return ESRCH;
  sched_param param{};
  param.sched_priority = priority;
  return pthread_setschedparam(thread_, SCHED_RR, &param);
}

int ThreadHandle::Join() {
  std::lock_guard<std::mutex> g(joinMutex_);
  if (!joined_) {
    joinResult_ = started_ ? pthread_join(thread_, nullptr) : ESRCH;
    joined_ = joinResult_ == 0 || !started_;
  }
  return joinResult_;
}

}  // namespace platform

void* ThreadFunc(void* threadRecord) {
  std::unique_ptr<std::shared_ptr<platform::ThreadRecord>> share(
      static_cast<std::shared_ptr<platform::ThreadRecord>*>(threadRecord));
  platform::ThreadRecord& record = **share;
  const unsigned long result = record.routine ? record.routine(record.argument) : 0;
  record.exitEvent.Set();
  return reinterpret_cast<void*>(result);
}
