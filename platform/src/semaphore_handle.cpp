#include <fcntl.h>
#include <sys/stat.h>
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

}  // namespace

SemaphoreRecord::~SemaphoreRecord() {
  if (sem) ::sem_close(sem);
}

SemaphoreHandle::SemaphoreHandle(const char* name, unsigned initialCount)
    : HandleObj(kSemaphoreHandle), record_(std::make_shared<SemaphoreRecord>()) {
  record_->name = SemaphoreSystemName(name);
  record_->sem = OpenPrivateSemaphore(record_->name, initialCount);
}

const std::string& SemaphoreHandle::Name() const { return record_->name; }

int SemaphoreHandle::close() {
  std::shared_ptr<SemaphoreRecord> record;
  {
    std::lock_guard<std::mutex> lock(recordLock_);
    record.swap(record_);
  }
  if (!record) return 0;
  record->closed = true;  // before the post, so the woken waiter sees it
  if (record->sem) {
    ::sem_post(record->sem);
    ::sem_unlink(record->name.c_str());
  }
  // A waiter still inside sem_wait holds its own share; the semaphore is unmapped after it left.
  return 0;
}

std::int64_t SemaphoreHandle::wait_object(unsigned long) {
  std::shared_ptr<SemaphoreRecord> record = Record();
  if (!record || !record->sem || record->closed) return WAIT_FAILED;
  int rc;
  do {
    rc = ::sem_wait(record->sem);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) return WAIT_FAILED;
  return record->closed ? WAIT_FAILED : WAIT_OBJECT_0;
}

bool SemaphoreHandle::Release() {
  const std::shared_ptr<SemaphoreRecord> record = Record();
  return record && record->sem && !record->closed && ::sem_post(record->sem) == 0;
}

}  // namespace platform
