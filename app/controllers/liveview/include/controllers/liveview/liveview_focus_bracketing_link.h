#pragma once
// What the live-view controller asks of the registered sequential-shooting controller, which sits
// above it: the focus-bracketing end-point pick on the live image. The controller derives from this
// interface and is reached through the registration, so neither side needs the other's header.

class KVTLiveviewFocusBracketingLink {
 public:
  // Whether an end point is being picked on the live image.
  virtual bool isSpoitMode() const = 0;
  virtual void SetFocusBKTBtnEndPoint1On(bool on) = 0;
  virtual void SetFocusBKTBtnEndPoint2On(bool on) = 0;
  virtual bool GetFocusBKTBtnEndPoint1On() const = 0;
  virtual bool GetFocusBKTBtnEndPoint2On() const = 0;
  // Records the lens position as end point 1 or 2; the recording enables the controls again.
  virtual void RecordFocusEndPoint(int endPoint) = 0;
  // Live view started, and priority taken, by the bracketing dialog for the pick.
  virtual bool IsLiveViewStartFromFocusBKT() const = 0;
  virtual void SetLiveViewStartFromFocusBKT(bool on) = 0;
  virtual bool IsPCPriorityFromFocusBKT() const = 0;
  virtual void SetPCPriorityFromFocusBKT(bool on) = 0;

 protected:
  ~KVTLiveviewFocusBracketingLink() = default;
};
