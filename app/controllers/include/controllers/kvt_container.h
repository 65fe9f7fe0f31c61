#pragma once
// Containers: controllers registered with event masks, events routed to them by the mask rule, and
// the settings list's data source that reaches only the rows active for the connected camera.
#include <atomic>
#include <mutex>
#include <vector>

#include "controllers/kvt_base.h"

struct EventToObject {
  KVTBase* object;
  long eventMask;
};

class KVTContainer : public KVTBase {
 public:
  explicit KVTContainer(KVTKind kind = KVTKind_Container);
  ~KVTContainer() override;

  void Update(long event, void* data) override;
  void EnableCtrl() override;
  void DisableCtrl() override;
  void HideCtrl() override {}
  void GetReferenceCameraPropKeys(DeviceKeyMap* keys) override;
  void PropertyRegisterSave() override;
  void PropertyRegisterRestore() override;

  // addRef 1 takes a reference of its own; 0 takes over the caller's.
  virtual void RegisterObject(KVTBase* object, long eventMask, signed char addRef);
  virtual void UnRegisterObject(KVTBase* object);
  virtual KVTBase* findWithAll(KVTKind kind);

  // The routing rule for one registration.
  static void Deliver(const EventToObject& registration, long event, void* data);

 protected:
  // A copy taken under the registration lock, so a window unregistering while events flow is safe;
  // each copied object is held by a reference until the caller lets the copy go.
  std::vector<EventToObject> Snapshot();
  static void ReleaseSnapshot(std::vector<EventToObject>& copy);

  std::mutex m_registrationLock;
  std::vector<EventToObject> m_registrations;
};

class KVTContainerDataSource : public KVTContainer {
 public:
  KVTContainerDataSource();
  ~KVTContainerDataSource() override;

  void Update(long event, void* data) override;
  void EnableCtrl() override {}
  void DisableCtrl() override {}
  void GetReferenceCameraPropKeys(DeviceKeyMap* keys) override;

  void ResetActiveArray();
  void ReleaseActiveArray();
  long numberOfRows();
  KVTBase* rowAtIndex(int index);
  KVTBase* find(KVTKind kind);
  // The first registration whose object has the argument's kind, copied; object null when none.
  EventToObject findEventToObectElemnet(KVTBase* object);
  void cs_enter() { m_csList.EnterCriticalSection(); }
  void cs_leave() { m_csList.LeaveCriticalSection(); }

 private:
  std::atomic<bool> m_bResetting{false};
  CameraAtUse m_pCamera;
  std::vector<KVTBase*> m_activeList;
  KorvaneLRCriticalSection m_csList;
};

class KVTContainerDetailSettings : public KVTContainerDataSource {};

class KVTContainerCameraOperation : public KVTContainer {
 public:
  KVTContainerCameraOperation() : KVTContainer(KVTKind_ContainerCameraOperation) {}
};
