#include <cerrno>

#include "handle_objects.h"

namespace platform {

MutexHandle::MutexHandle() : HandleObj(kMutexHandle) {
  // Error-checking, so a release by a thread that does not own the mutex fails instead of
  // corrupting it.
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_ERRORCHECK);
  initialised_ = pthread_mutex_init(&mutex_, &attr) == 0;
  pthread_mutexattr_destroy(&attr);
  valid_ = initialised_;
}

MutexHandle::~MutexHandle() {
  if (initialised_) pthread_mutex_destroy(&mutex_);
}

int MutexHandle::close() { return valid_.exchange(false) ? 1 : 0; }

std::int64_t MutexHandle::wait_object(unsigned long) {
  if (!valid_) return WAIT_FAILED;
  const int rc = pthread_mutex_lock(&mutex_);
  if (rc != 0) {
    errno = rc;
    return WAIT_FAILED;
  }
  if (!valid_) {  // closed while this call waited for it
    pthread_mutex_unlock(&mutex_);
    return WAIT_FAILED;
  }
  owner_.store(pthread_self());
  owned_.store(true);
  return WAIT_OBJECT_0;
}

bool MutexHandle::Release() {
  if (!owned_.load() || !pthread_equal(owner_.load(), pthread_self())) {
    errno = EPERM;  // only the owner releases
    return false;
  }
  owned_.store(false);
  const int rc = pthread_mutex_unlock(&mutex_);
  if (rc != 0) errno = rc;
  return rc == 0;
}

}  // namespace platform
