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
  HANDLE event = CreateEvent(nullptr, 1, 0, nullptr);
  if (event == nullptr) return 0;
  signed char result = 0;
  {
    std::lock_guard<std::mutex> g(lock_);
    if (stopped_) {
      CloseHandle(event);
      return 0;
    }
    ++waiting_;
  }
  std::weak_ptr<SaveFolderRequests> weak = weak_from_this();
  port::dispatch::MainQueue()->Async([weak, event, &result] {
    if (auto self = weak.lock()) self->Join(event, &result);
    else SetEvent(event);  // the shell is gone: nobody will answer
  });
  WaitForSingleObject(event, INFINITE);
  CloseHandle(event);
  std::lock_guard<std::mutex> g(lock_);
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
    if (result) {
      *result = 0;
      results_.push_back(result);
    }
    if (event) waitObjs_.push_back(event);
    if (open_) return;  // the request under way answers this waiter too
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
  for (signed char* result : results_) *result = 1;
  results_.clear();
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
  results_.clear();  // bytes not set by Accept stay 0
  for (HANDLE event : waitObjs_) SetEvent(event);
  waitObjs_.clear();
}

bool SaveFolderRequests::IsOpen() {
  std::lock_guard<std::mutex> g(lock_);
  return open_;
}

int SaveFolderRequests::Waiting() {
  std::lock_guard<std::mutex> g(lock_);
  return waiting_;
}
