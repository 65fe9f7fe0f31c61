#include "shell/ns_base_view.h"

#include <utility>

#include "port/dispatch.h"

NSBaseView::NSBaseView(Key, QWidget* parent) : QWidget(parent) {}

NSBaseView::~NSBaseView() { Unbind(); }

void NSBaseView::Unbind() {
  releaseController();
  // After the callback is gone, so no delivery copies the token while it is reset.
  m_alive.reset();
}

void NSBaseView::setKvtController(KVTBase* controller) {
  if (m_kvtController && m_kvtController != controller) m_kvtController->ClearCallbackFor(this);
  m_kvtController = controller;
}

void NSBaseView::releaseController() {
  if (!m_kvtController) return;
  // Waits for a delivery under way on a camera thread (on main turning the loop, as the delivery
  // may wait for main); none reaches this view afterwards. Another view's registration stays.
  m_kvtController->ClearCallbackFor(this);
  m_kvtController->Release();
  m_kvtController = nullptr;
}

void NSBaseView::registerKVTCallBack() {
  if (m_kvtController) m_kvtController->SetCallback(&NSBaseView::NSBaseViewCallBack, this);
}

long NSBaseView::NSBaseViewCallBack(long event, void* view, long param, void* data) {
  (void)param;
  (void)data;
  if (view) static_cast<NSBaseView*>(view)->update(event);
  return 1;
}

void NSBaseView::update(long event) { (void)event; }

void NSBaseView::PostToMain(std::function<void()> work) {
  std::weak_ptr<bool> alive = m_alive;
  port::dispatch::MainQueue()->Async([alive, work = std::move(work)] {
    if (alive.lock()) work();
  });
}

NSBaseView::MainPoster NSBaseView::MainQueuePoster() const {
  std::weak_ptr<bool> alive = m_alive;
  return [alive](std::function<void()> work) {
    port::dispatch::MainQueue()->Async([alive, work = std::move(work)] {
      if (alive.lock()) work();
    });
  };
}
