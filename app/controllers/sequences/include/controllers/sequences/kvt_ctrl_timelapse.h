#pragma once
// The time-lapse settings (interval as hours, minutes and seconds, and the number of shots) kept
// within their offered ranges, the lists the settings cells show, and the interval series run for
// the camera controller's release button. Held by the bracketing controller, never on its own.
#include <condition_variable>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "controllers/kvt_base.h"
#include "controllers/kvt_shooting_sequence.h"
#include "tether/interval_event_control.h"

// Every whole number from first to last formatted with format; empty when last < first.
std::vector<std::string> toVectorNames(int first, int last, const char* format);
// Every whole number from first to last; empty when last < first.
std::vector<long> toVectorValues(int first, int last);

class KVTCtrlTimelapse : public KVTController, public KVTShootingSequence {
 public:
  using Delegate = unsigned (*)(int event, void* userData);
  static constexpr int kLongestHours = 24;
  static constexpr int kMostShots = 999;
  static constexpr int kFirstListedShots = 2;  // one shot is no series: the offered counts start at two

  KVTCtrlTimelapse();
  ~KVTCtrlTimelapse() override;

  // On: the camera controller's release runs this series; off: normal shooting, series stopped.
  void Setup(signed char on);
  static unsigned IntervalTimerCallback(int event, void* user);

  void Update(long event, void* data) override;
  long isActive(long priorityMode, ZSDK_DeviceInformation* info) override;
  void PropertyRegisterRestore() override;
  void PropertyRegisterSetList() override;

  // The release button's series and its stop.
  long Shoot() override;
  void StopShoot() override { timelapse_Terminate(); }
  void timelapse_Terminate();
  void timelapse_Start(int hours, int minutes, int seconds, int count);
  static void timelapse_Stop();

  void setHour(int hours);
  void setMin(int minutes);
  void setSec(int seconds);
  void setCount(int count) {
    std::lock_guard<std::mutex> g(m_fields);
    m_nCount = count;
  }
  int getHour() const { return Field(m_nHour); }
  int getMinute() const { return Field(m_nMin); }
  int getSecond() const { return Field(m_nSec); }
  int getCount() const { return Field(m_nCount); }
  void getHourRange(int& lowest, int& highest) const;
  void getMinRange(int& lowest, int& highest) const;
  void getSecRange(int& lowest, int& highest) const;
  void getNumberOfShootRange(int& lowest, int& highest) const;

  std::vector<std::string> GetHourCapNames() const;
  std::vector<long> GetHourCapValues() const;
  std::string GetHourStr() const;
  std::vector<std::string> GetMinCapNames() const;
  std::vector<long> GetMinCapValues() const;
  std::string GetMinStr() const;
  std::vector<std::string> GetSecCapNames() const;
  std::vector<long> GetSecCapValues() const;
  std::string GetSecStr() const;
  std::vector<std::string> GetNumberOfShootCapNames() const;
  std::vector<long> GetNumberOfShootCapValues() const;
  std::string GetNumberOfShootStr() const;

  void CheckOn() { m_bEnable = true; }
  void CheckOff() { m_bEnable = false; }
  bool isTimeLapseEnable() const { return m_bEnable; }
  // One delegate hears the interval events; a second call replaces it. Replacing or removing it
  // waits for its call under way on another thread (on the main thread turning the loop).
  void AddDelegate(Delegate callback, void* userData);
  void RemoveDelegate();
  bool HasDelegate() {
    std::lock_guard<std::mutex> g(m_delegateLock);
    return m_delegate != nullptr;
  }

  CIntervalEventControl& IntervalControl() { return m_interval; }

 private:
  struct Range {
    int lowest, highest;
  };
  void ApplyRangeRule();
  // The saved interval brought within 1 s to 24 h and the count within the offered ones.
  void ClampRestoredSettings();

  int Field(const int& field) const {
    std::lock_guard<std::mutex> g(m_fields);
    return field;
  }

  bool m_bEnable = false;
  // The interval, its count and ranges: set on main, read by the cells' reloads on workers.
  mutable std::mutex m_fields;
  int m_nHour = 0;
  int m_nMin = 0;
  int m_nSec = 10;
  int m_nCount = 10;
  Range m_hourRange{}, m_minRange{}, m_secRange{};
  CIntervalEventControl m_interval;
  void WaitForDelegateCalls(std::unique_lock<std::mutex>& held);

  // Installed from the main thread, called on the interval thread.
  std::mutex m_delegateLock;
  std::condition_variable m_delegateCallsEnded;
  Delegate m_delegate = nullptr;
  void* m_delegateUser = nullptr;
  std::vector<std::thread::id> m_delegateCalls;  // the threads in a delegate call now
};
