/*
 * Each numbered media slot gets a status, a remaining count and a display text; the text getters
 * fetch the first two and hand both to one shared formatter.
 */
#pragma once
// The media panel's controller: remaining frames and status of up to three media slots.
#include <string>

#include "controllers/kvt_base.h"

class KVTCtrlMediaInfo : public KVTController {
 public:
  KVTCtrlMediaInfo();

  void Update(long event, void* data) override;
  void GetReferenceCameraPropKeys(DeviceKeyMap* schedule) override;

  long GetMediaStatusSD1() { return Status(0); }
  long GetMediaStatusSD2() { return Status(1); }
  long GetMediaStatusSD3() { return Status(2); }
  long GetMediaCapacitySD1();
  long GetMediaCapacitySD2() { return Capacity(1); }
  long GetMediaCapacitySD3() { return Capacity(2); }
  // Static, so it has no object to read from: the caller supplies both the status and the count.
  static std::string GetMediaCapacityStr(long status, long count);
  std::string GetMediaCapacitySD1Str() { return GetMediaCapacityStr(GetMediaStatusSD1(), GetMediaCapacitySD1()); }
  std::string GetMediaCapacitySD2Str() { return GetMediaCapacityStr(GetMediaStatusSD2(), GetMediaCapacitySD2()); }
  std::string GetMediaCapacitySD3Str() { return GetMediaCapacityStr(GetMediaStatusSD3(), GetMediaCapacitySD3()); }
  bool IsInsertedUSBMedia();

 protected:
  // Slots count from zero here, so the SD3 getters pass 2.
  long Status(int slot);
  long Capacity(int slot);
  void ResetEntries();

  DevicePropMap m_mapMediaProps;
};
