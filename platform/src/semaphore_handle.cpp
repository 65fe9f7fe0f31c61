#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "handle_objects.h"
#include "platform/semaphore_name.h"

namespace platform {
namespace {

// An existing semaphore is used only when it is a plain file of ours that nobody else can write:
// another user must not be able to pre-create the name and share, starve or flood our count.
bool IsOwnSemaphoreFile(const std::string& systemName) {
  struct stat st {};
  if (::lstat(SemaphoreFilePath(systemName).c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

sem_t* OpenPrivateSemaphore(const std::string& systemName, unsigned initialCount) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    sem_t* s = ::sem_open(systemName.c_str(), O_CREAT | O_EXCL, 0600, initialCount);
    if (s != SEM_FAILED) return s;
    if (errno != EEXIST) return nullptr;
    if (IsOwnSemaphoreFile(systemName)) {
      s = ::sem_open(systemName.c_str(), 0);
      if (s != SEM_FAILED) {
        if (IsOwnSemaphoreFile(systemName)) return s;
        ::sem_close(s);
        return nullptr;
      }
      if (errno != ENOENT) return nullptr;
      continue;  // removed meanwhile: create it afresh
    }
    struct stat st {};
    if (::lstat(SemaphoreFilePath(systemName).c_str(), &st) == 0) return nullptr;  // not ours: refuse
  }
  return nullptr;
}

// One slice of a semaphore wait: a waiter looks at the closed mark at least this often, so it
// leaves even when a wake-up post of its close was taken by a waiter of another handle of the
// same name.
constexpr long kWaitSliceMs = 1000;

int WaitOneSlice(sem_t* sem) {
  timespec deadline{};
  ::clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += kWaitSliceMs / 1000;
  return ::sem_clockwait(sem, CLOCK_MONOTONIC, &deadline);
}

// An unnamed semaphore is nobody else's: it gets a fresh name of its own, which goes again at
// once, so no other handle can reach it and no file outlives it.
sem_t* OpenUnnamedSemaphore(std::string& systemName, unsigned initialCount) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    systemName = UnnamedSemaphoreName();
    sem_t* s = ::sem_open(systemName.c_str(), O_CREAT | O_EXCL, 0600, initialCount);
    if (s != SEM_FAILED) {
      ::sem_unlink(systemName.c_str());
      return s;
    }
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

}  // namespace

SemaphoreHandle::SemaphoreHandle(const char* name, unsigned initialCount) : HandleObj(kSemaphoreHandle) {
  if (name && *name) {
    name_ = SemaphoreSystemName(name);
    sem_ = OpenPrivateSemaphore(name_, initialCount);
  } else {
    sem_ = OpenUnnamedSemaphore(name_, initialCount);
  }
}

SemaphoreHandle::~SemaphoreHandle() {
  close();
  if (sem_) ::sem_close(sem_);
}

int SemaphoreHandle::close() {
  if (closed_.exchange(true) || !sem_) return 0;
  // Every waiter counted itself before looking at the mark, so it either sees the mark or
  // gets one of these posts.
  for (int n = waiters_.load(); n > 0; --n) ::sem_post(sem_);
  ::sem_unlink(name_.c_str());
  return 0;
}

std::int64_t SemaphoreHandle::wait_object(unsigned long) {
  if (!sem_) return WAIT_FAILED;
  waiters_.fetch_add(1);
  int rc = -1;
  while (!closed_.load()) {
    rc = WaitOneSlice(sem_);
    if (rc == 0 || (errno != EINTR && errno != ETIMEDOUT)) break;
  }
  waiters_.fetch_sub(1);
  if (rc != 0 || closed_.load()) return WAIT_FAILED;
  return WAIT_OBJECT_0;
}

bool SemaphoreHandle::Release() { return sem_ && !closed_.load() && ::sem_post(sem_) == 0; }

}  // namespace platform
