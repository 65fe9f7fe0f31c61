#pragma once
// The save-folder request shared by every camera thread that could not write an image: one folder
// panel answers them all. A waiter gets 1 only when the folder it waited for was accepted and
// stored, else 0. The request is marked open when the first waiter joins, so joins that arrive
// before the panel is shown never open a second one. Stopping releases every waiter with 0 and
// answers later ones at once.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win_types.h"
#include "port/dispatch.h"

class SaveFolderRequests : public std::enable_shared_from_this<SaveFolderRequests> {
 public:
  // Shows the panel; runs on the main thread, once per request. Its completion calls Accept (when
  // a folder was stored) and then Finish.
  using PanelOpener = std::function<void()>;

  static std::shared_ptr<SaveFolderRequests> Create(PanelOpener opener);

  // A camera thread: registers as a waiter, asks the main queue to show the panel and waits without
  // a time-out until the request or Stop answers it, or the main queue stops (then 0). Never on the
  // main thread (nobody could answer): 0 there at once.
  signed char WaitForFolder();
  // Main thread: adds the waiter (either may be null) and shows the panel unless the request is open.
  void Join(HANDLE event, signed char* result);
  // Main thread: every waiter so far gets 1.
  void Accept();
  // Main thread: releases every waiter (1 when accepted, else 0) and closes the request.
  void Finish();
  // Releases every waiter with 0; from now on waiters are answered 0 at once.
  void Stop();

  bool IsOpen();
  // Threads inside WaitForFolder (for tests that need every waiter joined first).
  int Waiting();

 private:
  explicit SaveFolderRequests(PanelOpener opener) : opener_(std::move(opener)) {}
  struct Waiter {
    HANDLE event;                               // the plug-in's own waiter; may be null
    std::shared_ptr<port::dispatch::MainAnswer> answer;  // a camera thread's; may be null
    signed char* result;                        // may be null; cleared once Accept has set it
  };
  void ReleaseLocked();
  // Main thread: shows the panel unless a request is open or stopped; with no waiter left only
  // when asked for one nobody waits for.
  void OpenUnlessOpen(bool withoutWaiters);

  PanelOpener opener_;
  std::mutex lock_;  // never held on the main thread while the panel runs
  std::vector<Waiter> waiters_;
  bool open_ = false;
  bool stopped_ = false;
  int waiting_ = 0;
};
