#pragma once
// What the camera controller needs of a registered sequence controller (bracketing or time-lapse):
// start the sequence from the release button and stop it. A sequence controller derives from
// KVTController and from this interface; the camera controller reaches it through dynamic_cast, so
// the two sides need no header of each other's.
class KVTShootingSequence {
 public:
  // Runs the sequence (the bracketing series, or the time-lapse start).
  virtual long Shoot() = 0;
  // Ends a running sequence (the bracketing stop, or the time-lapse termination).
  virtual void StopShoot() = 0;

 protected:
  ~KVTShootingSequence() = default;
};
