#pragma once
// The operation controls held disabled around a shot, a bulb exposure or burst, or a series: 105
// when the frame opens and its one 106 when it closes, on whichever road and thread the shooting
// ends. Closing a frame that is not open sends nothing, so a second end (a stop after a series'
// own end) cannot enable the controls of a shot that never disabled them.
#include <atomic>

class CKVCamera;

class ControlsBlockedFrame {
 public:
  // Sends 105 unless the frame is open already.
  void Open(CKVCamera& camera);
  // Sends 106 when the frame was open; true when it was.
  bool Close(CKVCamera& camera);
  bool IsOpen() const { return m_open.load(); }

  // Closes the frame when the scope ends unless the shooting went on past it (HandOver).
  class Scope {
   public:
    Scope(ControlsBlockedFrame& frame, CKVCamera& camera) : m_frame(frame), m_camera(camera) {}
    ~Scope() {
      if (!m_handedOver) m_frame.Close(m_camera);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    void HandOver() { m_handedOver = true; }

   private:
    ControlsBlockedFrame& m_frame;
    CKVCamera& m_camera;
    bool m_handedOver = false;
  };

 private:
  std::atomic<bool> m_open{false};
};
