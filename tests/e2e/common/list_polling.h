#pragma once
// The polling the main window starts for the settings column's shown groups: the column's keys
// handed to the camera object, then one condition pass over them. The caller reports the change
// as its own fixture routes events.
#include <gtest/gtest.h>

#include "camera/kv_camera.h"
#include "settings/setting_list_view_controller.h"

namespace e2e {

inline void PollListKeys(SettingListViewController& list, CKVCamera& object) {
  DeviceKeyMap keys;
  list.GetReferenceCameraPropKeys(&keys);
  object.SetCmaerakeyMap(keys);
  KVCAMERA_CONDITION record;
  ASSERT_EQ(object.GetCameraCondition(&record, 0, 0, kRunningNone), 0);
}

}  // namespace e2e
