#pragma once
// The battery panel's controller: levels and ratios of two body and two grip batteries, and the
// camera's battery display type.
#include "controllers/kvt_base.h"

class KVTCtrlBattery : public KVTController {
 public:
  KVTCtrlBattery();

  void Update(long event, void* data) override;
  void GetReferenceCameraPropKeys(DeviceKeyMap* schedule) override;

  long GetBatteryInfo() { return Cached("Battery"); }
  long GetBatteryRatio() { return Cached("BodyBatteryRatio"); }
  long GetBattery2Info() { return Cached("Battery2"); }
  long GetBattery2Ratio() { return Cached("BodyBattery2Ratio"); }
  long GetBatteryGripInfo() { return GripLevel("BatteryGrip"); }
  long GetBatteryGripRatio() { return Cached("GripBatteryRatio"); }
  long GetBatteryGrip2Info() { return GripLevel("BatteryGrip2"); }
  long GetBatteryGrip2Ratio() { return Cached("GripBattery2Ratio"); }
  long GetBatteryDisplayType();
  // Has the camera object poll the camera now and refills the entries.
  void UpdateBatteryInfo();

 protected:
  long Cached(const char* key);
  long GripLevel(const char* key);
  void Refill(signed char fromCache);

  DevicePropMap m_mapBatteryProps;
};
