#pragma once
// The base of every panel view driven by one controller. The view owns one reference on the bound
// controller and gives it back when destroyed; the controller's view callback arrives as update(),
// on the thread that delivered the event.
#include <QWidget>
#include <functional>
#include <memory>

#include "controllers/kvt_base.h"

class NSBaseView : public QWidget {
 public:
  explicit NSBaseView(QWidget* parent = nullptr);
  ~NSBaseView() override;

  KVTBase* kvtController() const { return m_kvtController; }
  // Binds the controller as given: no reference added, none released.
  void setKvtController(KVTBase* controller) { m_kvtController = controller; }
  // Installs NSBaseViewCallBack with this view on the bound controller.
  void registerKVTCallBack();
  static long NSBaseViewCallBack(long event, void* view, long param, void* data);

  using QWidget::update;
  // Hook for the controller's events; runs on the delivering thread.
  virtual void update(long event);
  virtual void initializeProperty() {}

  // Clears the controller's view callback (waiting for a delivery under way), gives the view's
  // reference back and unbinds; the destructor does it too. A subclass whose update() touches its
  // own members calls it first in its destructor, before those members go.
  void releaseController();

 protected:
  // Runs work on the main queue for this view; dropped when the view is gone by then.
  void PostToMain(std::function<void()> work);
  // The same, callable from work on another queue that must not touch the view itself (it may be
  // gone by then).
  using MainPoster = std::function<void(std::function<void()>)>;
  MainPoster MainQueuePoster() const;

 private:
  KVTBase* m_kvtController = nullptr;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
