#pragma once
// The camera object as a controller reaches it: the process's current one, asked at every use.
// Controllers outlive camera objects (the process-wide camera and live-view controllers, a settings
// row built before the first camera opens), so a pointer taken once would dangle or stay null.
// Reading it is cheap; a function that makes several calls takes it once into a local.
class CKVCamera;

class CameraAtUse {
 public:
  CKVCamera* get() const;
  operator CKVCamera*() const { return get(); }
  CKVCamera* operator->() const { return get(); }
  CKVCamera& operator*() const { return *get(); }
};
