/*
 * Copies the camera's settings between the bundle's property object and a plain byte vector, as
 * the raw bytes of one whole _KORVANELR_PROPERTY. Each direction creates the settings object for
 * that one call, and its destructor releases it on whichever return is taken. The object's calls
 * answer 0 for success, which callers here see as true.
 */
#include <cstring>

#include "access/korvanelr_objects.h"
#include "access/korvanelr_property.h"
#include "camera/kv_camera.h"
#include "camera/main_thread_calls.h"
#include "shell/settings_record.h"

namespace settings_record {

namespace {

// The bundle's settings object, released when the scope ends; null when the bundle has none.
class SettingsObject {
 public:
  SettingsObject() {
    IKorvaneLR_OBJ* object = nullptr;
    if (CKVCamera::CreateIF(kObjectSettings, &object) == 0) object_ = static_cast<IKorvaneLR_Property*>(object);
  }
  ~SettingsObject() {
    if (object_) object_->release();
  }
  SettingsObject(const SettingsObject&) = delete;
  SettingsObject& operator=(const SettingsObject&) = delete;
  IKorvaneLR_Property* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  IKorvaneLR_Property* object_ = nullptr;
};

}  // namespace

bool ReadFromBundle(std::vector<std::uint8_t>& record) {
  SettingsObject settings;
  if (!settings) return false;
  _KORVANELR_PROPERTY read{};
  if (settings->ReadProperty(&read) != 0) return false;
  // The vector is touched after the read has succeeded, so a failed call leaves the caller's bytes
  // as they were.
  record.resize(sizeof read);
  std::memcpy(record.data(), &read, sizeof read);
  return true;
}

bool WriteToBundle(const std::vector<std::uint8_t>& record) {
  // The bundle hands the record's card choice to the camera.
  camera::main_thread_calls::Note("settings record write");
  // The copy below takes exactly sizeof written bytes, so a shorter record would be read past its
  // end.
  if (record.size() != sizeof(_KORVANELR_PROPERTY)) return false;
  SettingsObject settings;
  if (!settings) return false;
  _KORVANELR_PROPERTY written;
  std::memcpy(&written, record.data(), sizeof written);
  return settings->WriteProperty(&written) == 0;
}

}  // namespace settings_record
