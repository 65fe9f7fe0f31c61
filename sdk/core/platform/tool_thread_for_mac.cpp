#include <chrono>
#include <thread>

#include "core/platform_dependent_for_mac.h"

struct CToolThreadForMac::State {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  std::thread thread;
};

CToolThreadForMac::~CToolThreadForMac() {
  if (!m_state || !m_state->thread.joinable()) return;
  if (m_state->thread.get_id() == std::this_thread::get_id()) {
    m_state->thread.detach();
    return;
  }
  bool done;
  {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    done = m_state->done;
  }
  // A thread that did not end keeps its own reference to the state and is left to finish.
  if (done)
    m_state->thread.join();
  else
    m_state->thread.detach();
}

bool CToolThreadForMac::CreateThread(ThreadProc fn, void* arg) {
  if (!fn || (m_state && m_state->thread.joinable())) return false;
  auto state = std::make_shared<State>();
  // The new thread waits until its tool is complete: it may stop itself through the tool.
  std::lock_guard<std::mutex> complete(state->mutex);
  m_state = state;
  try {
    state->thread = std::thread([state, fn, arg] {
      { std::lock_guard<std::mutex> ready(state->mutex); }
      fn(arg);
      {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->done = true;
      }
      state->ended.notify_all();
    });
  } catch (const std::system_error&) {
    m_state.reset();
    return false;
  }
  return true;
}

bool CToolThreadForMac::TerminateThread() {
  if (!m_state || !m_state->thread.joinable()) return false;
  if (m_state->thread.get_id() == std::this_thread::get_id()) {
    // A thread stopping itself cannot wait for its own end.
    m_state->thread.detach();
    return true;
  }
  {
    std::unique_lock<std::mutex> lock(m_state->mutex);
    if (!m_state->ended.wait_for(lock, std::chrono::milliseconds(JOIN_TIMEOUT_MS), [&] { return m_state->done; }))
      return false;
  }
  m_state->thread.join();
  return true;
}
