/*
 * Passes the host's settings calls on to the free functions of the same names, tells the session
 * of a read or write through an event, and ends its own life when the last reference is released.
 */
#include "settings/property_object.h"

#include "connection/connection_steps.h"
#include "session/session_entries.h"
#include "session/session_record.h"
#include "settings/settings_files.h"

long Obj_KorvaneLR_Property::addref() { return static_cast<long>(++m_refCount); }

long Obj_KorvaneLR_Property::release() {
  // The count before the decrement is kept in a local, so the return value needs no member after
  // delete this: the last release sees 1 and returns 0.
  const std::int64_t before = m_refCount.fetch_sub(1);
  if (before <= 1) {
    delete this;
    return static_cast<long>(before - 1);
  }
  return static_cast<long>(before - 1);
}

long Obj_KorvaneLR_Property::WriteProperty(_KORVANELR_PROPERTY* record) {
  const long result = ::WriteProperty(record);
  bool ok = true;
  if (record) {
    EnterCriticalSectionForBackup(1);
    // The files are already written at this point; a refusal by the camera turns the result into
    // -1 but does not undo them.
    ok = ::SetMediaRecord(m_session, record->CardJPEG != 0, record->CardRAW != 0);
    LeaveCriticalSectionForBackup(1);
  }
  SendEvent(m_session, kEventSettingsWritten);
  return ok ? result : -1;
}

long Obj_KorvaneLR_Property::ReadProperty(_KORVANELR_PROPERTY* record) {
  const long result = ::ReadProperty(record);
  SendEvent(m_session, kEventSettingsRead);
  return result;
}

long Obj_KorvaneLR_Property::SetStartingMode(int mode) { return ::SetStartingMode(mode); }
