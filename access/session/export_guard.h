#pragma once
// No exception leaves the bundle through an entry point the host calls: each runs its body through
// Guarded, which logs what escaped and answers the entry point's failure code.
#include <exception>
#include <utility>

#include "platform/debuglog.h"

template <class Result, class Body>
Result Guarded(const char* entry, Result failure, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (const std::exception& e) {
    debugmsg("%s: stopped by an exception [%s]", entry, e.what());
  } catch (...) {
    debugmsg("%s: stopped by an exception", entry);
  }
  return failure;
}
