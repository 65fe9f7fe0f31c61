/*
 * Fans events and control calls out to a list of registered, reference-counted objects, and keeps
 * a second list of those that are active for the current camera. The base container makes its
 * event and control calls on a copy from Snapshot, without m_registrationLock, because that
 * std::mutex is not recursive and a handler may register or unregister objects. The derived
 * container narrows delivery to the rows picked by ResetActiveArray. Where both locks are needed,
 * m_csList is taken before m_registrationLock.
 */
#include "controllers/kvt_container.h"

#include <cstring>

#include "camera/kv_camera.h"
#include "platform/debuglog.h"
#include "zsdk/zsdk_entry_points.h"

KVTContainer::KVTContainer(KVTKind kind) : KVTBase(kind) {}

KVTContainer::~KVTContainer() {
  for (EventToObject& registration : m_registrations) registration.object->Release();
}

// The mask applies to routed events alone: a mask of 6 lets bit 4 through and stops bit 8. Enable
// and disable events become method calls, and other events reach Update whatever the mask says.
void KVTContainer::Deliver(const EventToObject& registration, long event, void* data) {
  if (KVTIsRoutedEvent(event)) {
    if ((registration.eventMask & event) != 0) registration.object->Update(event, data);
  } else if (event == KVT_EVENTTYPE_CONTROL_ENABLE) {
    registration.object->EnableCtrl();
  } else if (event == KVT_EVENTTYPE_CONTROL_DISABLE) {
    registration.object->DisableCtrl();
  } else {
    registration.object->Update(event, data);
  }
}

// The references are added under the lock, so an object unregistered by another thread stays alive
// until ReleaseSnapshot. Each call must be paired with one.
std::vector<EventToObject> KVTContainer::Snapshot() {
  std::lock_guard<std::mutex> guard(m_registrationLock);
  for (EventToObject& registration : m_registrations) registration.object->AddRef();
  return m_registrations;
}

void KVTContainer::ReleaseSnapshot(std::vector<EventToObject>& copy) {
  for (EventToObject& registration : copy) registration.object->Release();
  copy.clear();
}

// An enable or disable event sent this way reaches the children's EnableCtrl or DisableCtrl but
// leaves this container's own m_nProcessing as it was.
void KVTContainer::Update(long event, void* data) {
  std::vector<EventToObject> copy = Snapshot();
  for (const EventToObject& registration : copy) Deliver(registration, event, data);
  ReleaseSnapshot(copy);
  return;
}

void KVTContainer::EnableCtrl() {
  m_nProcessing = 0;
  std::vector<EventToObject> copy = Snapshot();
  for (const EventToObject& registration : copy) registration.object->EnableCtrl();
  ReleaseSnapshot(copy);
}

void KVTContainer::DisableCtrl() {
  m_nProcessing = 1;
  std::vector<EventToObject> copy = Snapshot();
  for (const EventToObject& registration : copy) registration.object->DisableCtrl();
  ReleaseSnapshot(copy);
}

void KVTContainer::GetReferenceCameraPropKeys(DeviceKeyMap* keys) {
  std::vector<EventToObject> copy = Snapshot();
  for (const EventToObject& registration : copy) registration.object->GetReferenceCameraPropKeys(keys);
  ReleaseSnapshot(copy);
}

void KVTContainer::PropertyRegisterSave() {
  KVTBase::PropertyRegisterSave();
  std::vector<EventToObject> copy = Snapshot();
  for (const EventToObject& registration : copy) registration.object->PropertyRegisterSave();
  ReleaseSnapshot(copy);
}

void KVTContainer::PropertyRegisterRestore() {
  KVTBase::PropertyRegisterRestore();
  std::vector<EventToObject> copy = Snapshot();
  for (const EventToObject& registration : copy) registration.object->PropertyRegisterRestore();
  ReleaseSnapshot(copy);
}

// With addRef other than 1 the container takes over a reference the caller already holds; either
// way one Release follows at removal or destruction. Duplicates are not filtered out.
void KVTContainer::RegisterObject(KVTBase* object, long eventMask, signed char addRef) {
  if (object == nullptr) return;
  if (addRef == 1) object->AddRef();
  std::lock_guard<std::mutex> guard(m_registrationLock);
  m_registrations.push_back({object, eventMask});
}

// Removes the first match, so an object registered twice needs two calls. An unknown object is
// ignored.
void KVTContainer::UnRegisterObject(KVTBase* object) {
  KVTBase* removed = nullptr;
  {
    std::lock_guard<std::mutex> guard(m_registrationLock);
    for (auto it = m_registrations.begin(); it != m_registrations.end(); ++it) {
      if (it->object == object) {
        removed = it->object;
        m_registrations.erase(it);
        break;
      }
    }
  }
  if (removed != nullptr) removed->Release();  // outside the lock: a destructor may call back
}

// Searches all registrations, active or not. The result carries no added reference, so the caller
// must not release it.
KVTBase* KVTContainer::findWithAll(KVTKind kind) {
  std::lock_guard<std::mutex> guard(m_registrationLock);
  for (const EventToObject& registration : m_registrations)
    if (registration.object->GetKind() == kind) return registration.object;
  return nullptr;
}

KVTContainerDataSource::KVTContainerDataSource()
    : KVTContainer(KVTKind_ContainerDataSource) {}

KVTContainerDataSource::~KVTContainerDataSource() { ReleaseActiveArray(); }

void KVTContainerDataSource::Update(long event, void* data) {
  // m_csList stays held during delivery. The loop walks a copy, so a handler that rebuilds
  // m_activeList on this thread does not invalidate the iteration.
  KorvaneLRLockGuard guard(m_csList);
  std::vector<KVTBase*> active = m_activeList;
  for (KVTBase* member : active) {
    EventToObject registration = findEventToObectElemnet(member);
    // A row that has been unregistered but still sits in the active list finds no registration and
    // is skipped.
    if (registration.object != nullptr) Deliver(registration, event, data);
  }
  return;
}

void KVTContainerDataSource::GetReferenceCameraPropKeys(DeviceKeyMap* keys) {
  std::vector<KVTBase*> copy;
  {
    KorvaneLRLockGuard guard(m_csList);
    copy = m_activeList;
    for (KVTBase* member : copy) member->AddRef();
  }
  for (KVTBase* member : copy) {
    member->GetReferenceCameraPropKeys(keys);
    member->Release();
  }
}

// Rebuilds the active rows from the registrations. A call made while a rebuild is running returns
// at once, so its caller may still see the old or a partial list.
void KVTContainerDataSource::ResetActiveArray() {
  if (m_bResetting.exchange(true)) {
    debugmsg("[%s] The reset process is already in progress.", "ResetActiveArray");
    return;
  }
  {
    KorvaneLRLockGuard guard(m_csList);
    ReleaseActiveArray();
    ZSDK_DeviceInformation info;
    // Without a camera the rows are asked with a zeroed structure and priority 0.
    std::memset(&info, 0, sizeof info);
    long priority = 0;
    if (m_pCamera != nullptr) {
      m_pCamera->KeptDeviceInfo(&info);
      priority = m_pCamera->GetAppCameraPriorityMode(m_pCamera->IsCameraConnect() ? 1 : 0, 1);
    }
    std::vector<EventToObject> copy = Snapshot();
    for (const EventToObject& registration : copy) {
      KVTBase* object = registration.object;
      long active = 0;
      try {
        active = object->isActive(priority, &info);
      } catch (...) {
        continue;  // a row that cannot answer is left out
      }
      if (active != 1) continue;
      bool present = false;
      // An object registered twice still gets a single row.
      for (KVTBase* member : m_activeList) present = present || member == object;
      if (present) continue;
      // The list holds its own reference, separate from the snapshot's, until ReleaseActiveArray.
      object->AddRef();
      m_activeList.push_back(object);
    }
    ReleaseSnapshot(copy);
  }
  m_bResetting = false;
}

void KVTContainerDataSource::ReleaseActiveArray() {
  std::vector<KVTBase*> released;
  {
    KorvaneLRLockGuard guard(m_csList);
    // Emptying the list by swap first means a destructor run by Release finds no half-released
    // entries in it.
    released.swap(m_activeList);
  }
  for (KVTBase* member : released) member->Release();
}

long KVTContainerDataSource::numberOfRows() {
  KorvaneLRLockGuard guard(m_csList);
  return static_cast<long>(m_activeList.size());
}

// Gives null outside 0 to size - 1. The list can change between numberOfRows and this call, so
// callers need to handle null.
KVTBase* KVTContainerDataSource::rowAtIndex(int index) {
  KorvaneLRLockGuard guard(m_csList);
  if (index < 0 || static_cast<std::size_t>(index) >= m_activeList.size()) return nullptr;
  return m_activeList[static_cast<std::size_t>(index)];
}

KVTBase* KVTContainerDataSource::find(KVTKind kind) {
  KorvaneLRLockGuard guard(m_csList);
  for (KVTBase* member : m_activeList)
    if (member->GetKind() == kind) return member;
  return nullptr;
}

// Matches by kind, not by address: with two registrations of one kind, the earlier is returned for
// both.
EventToObject KVTContainerDataSource::findEventToObectElemnet(KVTBase* object) {
  std::lock_guard<std::mutex> guard(m_registrationLock);
  for (const EventToObject& registration : m_registrations)
    if (registration.object->GetKind() == object->GetKind()) return registration;
  return {nullptr, 0};
}
