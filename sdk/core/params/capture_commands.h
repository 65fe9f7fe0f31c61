#pragma once
// Shared PTP steps of the release, image-read and live-view commands: waiting for one camera event
// (delivered by the property polling), the image-read base, and open capture.
#include <cstdint>

#include "core/command.h"

class CToolWaitPTPEvent;
class CHandleData;

class CCommandShoot : public CCommand {
 public:
  CCommandShoot(int apiNumber, ZSDK_CameraHandle camera);
  ~CCommandShoot() override;
  NsSDK::SDKErr PrepareWaitPTPEvent(uint16_t eventCode);
  // Milliseconds; 26 on time-out.
  NsSDK::SDKErr WaitPTPEvent(unsigned timeout);
  NsSDK::SDKErr CancelWaitPTPEvent();

  // The release-event slot of the handle data is published, cleared and delivered to under the
  // camera property list's lock, so the polling thread never signals a wait being deleted.
  static void PublishReleaseWait(CHandleData& data, CToolWaitPTPEvent* wait);
  static void DeliverToWait(CToolWaitPTPEvent* CHandleData::*slot, CHandleData& data, uint16_t code);

 private:
  NsSDK::SDKErr ReleaseArmedWait();
  CToolWaitPTPEvent* m_pArmedWait = nullptr;
};

class CCommandReadImage : public CCommand {
 public:
  CCommandReadImage(int apiNumber, ZSDK_CameraHandle camera);
  virtual void NotifyStartGetObject() {}
  virtual void NotifyStopGetObject() {}
};

class CCommandOpenCapture : public CCommand {
 public:
  CCommandOpenCapture(int apiNumber, ZSDK_CameraHandle camera);
  // The format is not sent: every caller asks for StorageID 0 and ObjectFormatCode 0.
  NsSDK::SDKErr InitiateOpenCapture(CPTPCommand& ptp, unsigned format);
  NsSDK::SDKErr TerminateOpenCapture(CPTPCommand& ptp);
};
