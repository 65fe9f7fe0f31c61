#pragma once
// The image-information group: the camera's two copyright texts and user comment, read from the
// camera object's cached condition and written one at a time, and three texts for the bundle.
#include <string>

#include "controllers/kvt_base.h"

class KVTCtrlImageInfomation : public KVTController {
 public:
  KVTCtrlImageInfomation();
  ~KVTCtrlImageInfomation() override;

  void Update(long event, void* data) override;
  void EnableCtrl() override;
  void DisableCtrl() override;
  long isActive(long appPriorityMode, ZSDK_DeviceInformation* info) override;
  void PropertyRegisterRestore() override;

  void GetImageInfomation();
  void SetImageInfomation();
  std::string GetCopyright1() { return CopyrightText(0); }
  std::string GetCopyright2() { return CopyrightText(1); }
  std::string GetUserComment();
  // 0 when written; a text over 255 bytes is refused like a failed write.
  long SetCopyright1(std::string text) { return WriteCopyright(text, GetCopyright2()); }
  long SetCopyright2(std::string text) { return WriteCopyright(GetCopyright1(), text); }
  long SetUserComment(std::string text);
  bool GetIsOpenController() override { return m_bOpen; }

  std::string m_strInfo1;
  std::string m_strInfo2;
  std::string m_strInfo3;

 private:
  std::string CopyrightText(int which);
  long WriteCopyright(const std::string& first, const std::string& second);
  // The write between events 105 and 106, with the refresh and pause on refusal.
  long WriteFramed(DevicePropMap& map, bool refused);
};
