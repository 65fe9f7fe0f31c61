#include "shell/ns_base_view.h"

#include <utility>

#include "port/dispatch.h"

NSBaseView::NSBaseView(QWidget* parent) : QWidget(parent) {}

NSBaseView::~NSBaseView() {
  releaseController();
  // After the callback is gone, so no delivery copies the token while it is reset.
  m_alive.reset();
}

void NSBaseView::releaseController() {
  if (!m_kvtController) return;
  // Waits for a delivery under way on a camera thread; none reaches this view afterwards.
  m_kvtController->SetCallback(nullptr, nullptr);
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
