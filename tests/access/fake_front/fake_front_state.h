#pragma once
// What a test scripts of the fake SDK front and what the fake records. The fake and the test are
// built by the same compiler, so both sides share this layout; the test reaches the fake's one
// instance through its exported FakeFront_State().
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct FakeDetectCall {
  long flags = 0;
  std::string address;  // empty for none
  std::string model;    // empty for none
};

struct FakeFrontState {
  std::mutex m;
  std::condition_variable cv;

  // Scripted answers.
  long initResult = 0;
  long cameras = 1;                   // what a detection without a model name finds
  std::string modelName = "Gallo II";  // a detection with this model name finds the camera
  long openMode = 1;                   // reported by ZSDK_OpenEx
  long openError = 0;                  // non-zero: ZSDK_OpenEx fails with it
  long deviceInfoError = 0;            // non-zero: ZSDK_GetDeviceInfo fails with it
  std::string maker = "KORVANE";
  std::string product = "Gallo II";
  std::string framework = "USB";
  std::string address;  // of a network camera
  long mediaRecord = 1;
  long setMediaRecordError = 0;  // non-zero: ZSDK_SetMediaRecord fails with it
  bool blockDetect = false;      // ZSDK_Detect waits while set
  long throughImageZoom = 1;     // the live-view zoom API 0x3328 reads

  // What the bundle did.
  std::vector<FakeDetectCall> detects;
  std::vector<std::string> opens;
  std::vector<long> mediaRecordWrites;
  std::vector<long> propCodes;  // ZSDK_SetProp and ZSDK_GetProp API codes
  std::vector<long> zoomWrites;  // values written with API 0x3327
  int inits = 0, exits = 0, closes = 0, openHandles = 0;
  long lastError = 0;

  // Called (without the lock) at the start of every entry point with its name, so a test can stamp
  // calls with its own clock.
  std::function<void(const char*)> onCall;
};

using FakeFrontStateFn = FakeFrontState* (*)();
