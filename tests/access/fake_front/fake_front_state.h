#pragma once
// What a test scripts of the fake SDK front and what the fake records. The fake and the test are
// built by the same compiler, so both sides share this layout; the test reaches the fake's one
// instance through its exported FakeFront_State().
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct FakeDetectCall {
  long flags = 0;
  std::string address;  // empty for none
  std::string model;    // empty for none
};

// "Fail N times with error E, then succeed"; times below 0 fails for ever.
struct FakeFailure {
  int times = 0;
  long error = 0;
};

// One call of the camera entry points: its name and its arguments after the handle (pointers as
// the values they pointed to on entry, 0 for null).
struct FakeCall {
  std::string name;
  std::vector<long> args;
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

  // Camera values. Failures are keyed by entry name without "ZSDK_" ("Release", "SetPriorityMode"),
  // by-API-code calls as "SetProp 0x2201".
  std::map<std::string, FakeFailure> failures;
  bool forceModeClears1016 = true;  // ZSDK_SetForceMode(1) ends scripted 0x1016 failures
  long priorityMode = 1;
  long focusMode = 0x8001;
  long viewMode = 2;  // API 0x4220 reads it, 0x4219 writes it
  long mfAssistMode = 0x3;
  long forceMode = 0;
  std::vector<long> releaseModes = {0x100, 0x104};
  long shotOpt = 1;               // every release writes it
  long framesLeft = 100, totalFrames = 100;
  int capacityDropAfterReads = 1;  // after a shot, this many capacity reads see the old count; <0 never
  std::deque<long> releaseStatuses;  // one per read, the last repeats; empty reads 0
  long sensitivity = 400, shutterSpeed = 0, extensionBit = 0, aperture = 560, exposureBias = 0;
  long wbMode = 0, colorTemperature = 5500;
  std::vector<unsigned char> liveViewFrame;  // what API 0x3335 delivers; empty fails
  long liveViewReportedSize = 0;             // non-zero: the byte count reported instead of the frame's

  // What the bundle did.
  std::vector<FakeCall> calls;  // camera calls after the session ones, in order
  int pendingCapacityReads = -1;
  std::vector<FakeDetectCall> detects;
  std::vector<std::string> opens;
  std::vector<long> mediaRecordWrites;
  std::vector<long> propCodes;  // ZSDK_SetProp and ZSDK_GetProp API codes
  std::vector<long> zoomWrites;  // values written with API 0x3327
  std::vector<std::string> imageTextsWritten;  // texts written with API 0x4045, then 0x4043
  int inits = 0, exits = 0, closes = 0, openHandles = 0;
  long lastError = 0;

  // Called (without the lock) at the start of every entry point with its name, so a test can stamp
  // calls with its own clock.
  std::function<void(const char*)> onCall;
};

using FakeFrontStateFn = FakeFrontState* (*)();
