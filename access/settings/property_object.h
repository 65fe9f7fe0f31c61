#pragma once
// CreateIF type 1: the host's road to the settings record and files.
#include <atomic>
#include <cstdint>

#include "access/korvanelr_objects.h"

struct _KORVANELR_INFO;

class Obj_KorvaneLR_Property final : public IKorvaneLR_Property {
 public:
  explicit Obj_KorvaneLR_Property(_KORVANELR_INFO* session) : m_session(session) {}

  long addref() override;
  long release() override;
  // Writes the files, then sets the card options on an open camera; event 103. -1 when the camera
  // refused them, else the writer's result.
  long WriteProperty(_KORVANELR_PROPERTY* record) override;
  // Reads the files; event 104.
  long ReadProperty(_KORVANELR_PROPERTY* record) override;
  long SetStartingMode(int mode) override;

 private:
  ~Obj_KorvaneLR_Property() = default;
  std::atomic<std::int64_t> m_refCount{1};
  _KORVANELR_INFO* m_session;
};
