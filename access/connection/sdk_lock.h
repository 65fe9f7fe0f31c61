#pragma once
// Holds the loader's SDK lock for a scope; nothing when there is no loader.
#include "loader/korvane_sdk.h"

class SdkLock {
 public:
  explicit SdkLock(CKorvaneSDK* sdk) : sdk_(sdk) {
    if (sdk_) sdk_->EnterCriticalSection();
  }
  ~SdkLock() {
    if (sdk_) sdk_->LeaveCriticalSection();
  }
  SdkLock(const SdkLock&) = delete;
  SdkLock& operator=(const SdkLock&) = delete;

 private:
  CKorvaneSDK* sdk_;
};
