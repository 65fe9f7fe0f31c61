#pragma once
// CreateIF type 3: every KLR_ call goes to the front's ZSDK_ entry of the same name with the
// session's camera handle first. No bundle lock is taken: the front serialises its camera calls.
#include <atomic>
#include <cstdint>

#include "access/korvanelr_objects.h"

struct _KORVANELR_INFO;

class Obj_KorvaneLR_ZSDKAPI final : public IKorvaneLR_ZSDKAPI {
 public:
  explicit Obj_KorvaneLR_ZSDKAPI(_KORVANELR_INFO* session) : session_(session) {}

  long addref() override;
  long release() override;

#define KLR_FORWARDER(name, params, args) long KLR_##name params override;
#include "objects/forwarders.inc"
#undef KLR_FORWARDER
  long KLR_CapProp(long apiCode, long nArgs, ...) override;
  long KLR_GetProp(long apiCode, long nArgs, ...) override;
  long KLR_SetProp(long apiCode, long nArgs, ...) override;

 private:
  ~Obj_KorvaneLR_ZSDKAPI() = default;

  _KORVANELR_INFO* session_;
  std::atomic<std::int64_t> refs_{1};
};
