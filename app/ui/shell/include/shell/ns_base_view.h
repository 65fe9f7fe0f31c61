#pragma once
// The base of every panel view driven by one controller. The view owns one reference on the bound
// controller and gives it back when destroyed; the controller's view callback arrives as update(),
// on the thread that delivered the event.
//
// Views are made with MakeView<View>(...) only (their constructors take a key nobody else can
// make): it builds the view inside a final wrapper whose destructor unbinds first, so no event
// reaches a view whose members are going, whatever its class remembers to do.
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

#include "controllers/kvt_base.h"

template <class View>
class BoundView;

class NSBaseView : public QWidget {
 protected:
  class Key {
    Key() = default;
    template <class>
    friend class BoundView;
  };

 public:
  explicit NSBaseView(Key key, QWidget* parent = nullptr);
  ~NSBaseView() override;

  KVTBase* kvtController() const { return m_kvtController; }
  // Binds the controller as given: no reference added, none released. The previous controller no
  // longer reaches this view (a later view's registration on it stays).
  void setKvtController(KVTBase* controller);
  // Installs NSBaseViewCallBack with this view on the bound controller.
  void registerKVTCallBack();
  static long NSBaseViewCallBack(long event, void* view, long param, void* data);

  using QWidget::update;
  // Hook for the controller's events; runs on the delivering thread.
  virtual void update(long event);
  virtual void initializeProperty() {}

  // Stops the controller's events to this view (waiting for a delivery under way), gives the
  // view's reference back and unbinds. The view's destruction does it before any member goes.
  void releaseController();

 protected:
  // Runs work on the main queue for this view; dropped when the view is gone by then.
  void PostToMain(std::function<void()> work);
  // The same, callable from work on another queue that must not touch the view itself (it may be
  // gone by then).
  using MainPoster = std::function<void(std::function<void()>)>;
  MainPoster MainQueuePoster() const;
  // The first step of the destruction of a view of the most derived class, while its controller is
  // still bound: registrations of its own on the controller go here.
  virtual void willUnbind() {}

 private:
  template <class>
  friend class BoundView;
  // The first step of the view's destruction: no event and no posted work reaches it afterwards.
  void Unbind();

  KVTBase* m_kvtController = nullptr;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The most derived class of every view: its destructor runs before any member of View goes.
template <class View>
class BoundView final : public View {
 public:
  template <class... Args>
  explicit BoundView(Args&&... args) : View(NSBaseView::Key{}, std::forward<Args>(args)...) {}
  ~BoundView() override {
    this->willUnbind();
    NSBaseView::Unbind();
  }
};

// Makes a view of class View (its constructor's arguments after the key); a parent given among
// them owns it as usual.
template <class View, class... Args>
View* MakeView(Args&&... args) {
  return new BoundView<View>(std::forward<Args>(args)...);
}
