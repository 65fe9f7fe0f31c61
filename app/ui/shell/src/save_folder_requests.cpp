#include "shell/save_folder_requests.h"

#include "platform/handles.h"
#include "port/dispatch.h"
#include "port/runloop.h"

std::shared_ptr<SaveFolderRequests> SaveFolderRequests::Create(PanelOpener opener) {
  return std::shared_ptr<SaveFolderRequests>(new SaveFolderRequests(std::move(opener)));
}

signed char SaveFolderRequests::WaitForFolder() {
  if (port::IsMainThread()) return 0;
  // Alive until this waiter is answered, even when the shell lets go of the request meanwhile.
  const std::shared_ptr<SaveFolderRequests> keep = shared_from_this();
  const std::shared_ptr<port::dispatch::MainAnswer> answer = port::dispatch::MainAnswer::Create();
  signed char result = 0;
  {
    // Registered before the main queue hears of it: a Stop that comes before the posted block runs
    // still releases this waiter, and a main queue that stops before it runs ends the wait.
    std::lock_guard<std::mutex> g(lock_);
    if (stopped_) return 0;
    waiters_.push_back({nullptr, answer, &result});
    ++waiting_;
  }
  std::weak_ptr<SaveFolderRequests> weak = weak_from_this();
  port::dispatch::MainQueue()->Async([weak] {
    if (auto self = weak.lock()) self->OpenUnlessOpen(false);
  });
  answer->Wait();
  std::lock_guard<std::mutex> g(lock_);
  // Gone on without an answer (the main queue stopped): nothing may write to result any more.
  std::erase_if(waiters_, [&](const Waiter& w) { return w.answer == answer; });
  --waiting_;
  return result;
}

void SaveFolderRequests::Join(HANDLE event, signed char* result) {
  {
    std::lock_guard<std::mutex> g(lock_);
    if (stopped_) {
      if (event) SetEvent(event);
      return;
    }
    if (result) *result = 0;
    if (event || result) waiters_.push_back({event, nullptr, result});
  }
  OpenUnlessOpen(true);
}

void SaveFolderRequests::OpenUnlessOpen(bool withoutWaiters) {
  {
    std::lock_guard<std::mutex> g(lock_);
    // A waiter answered while its block was queued needs no panel of its own.
    if (stopped_ || open_ || (waiters_.empty() && !withoutWaiters)) return;
    open_ = true;
  }
  std::weak_ptr<SaveFolderRequests> weak = weak_from_this();
  port::dispatch::MainQueue()->Async([weak] {
    auto self = weak.lock();
    if (!self) return;
    {
      std::lock_guard<std::mutex> g(self->lock_);
      if (self->stopped_) return;
    }
    if (self->opener_) self->opener_();
    else self->Finish();
  });
}

void SaveFolderRequests::Accept() {
  std::lock_guard<std::mutex> g(lock_);
  for (Waiter& waiter : waiters_) {
    if (waiter.result) *waiter.result = 1;
    waiter.result = nullptr;
  }
}

void SaveFolderRequests::Finish() {
  std::lock_guard<std::mutex> g(lock_);
  ReleaseLocked();
  open_ = false;
}

void SaveFolderRequests::Stop() {
  std::lock_guard<std::mutex> g(lock_);
  stopped_ = true;
  ReleaseLocked();
  open_ = false;
}

void SaveFolderRequests::ReleaseLocked() {
  // Results not set by Accept stay 0.
  for (const Waiter& waiter : waiters_) {
    if (waiter.event) SetEvent(waiter.event);
    if (waiter.answer) waiter.answer->Answer();
  }
  waiters_.clear();
}

bool SaveFolderRequests::IsOpen() {
  std::lock_guard<std::mutex> g(lock_);
  return open_;
}

int SaveFolderRequests::Waiting() {
  std::lock_guard<std::mutex> g(lock_);
  return waiting_;
}
