#pragma once
// The property polling schedule: the keys the shown controllers need, each with a wait count that
// says how many passes it may still skip. None of these operations locks; the camera object holds
// m_csCamera where the schedule is shared.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "camera/key_hash.h"

struct DeviceKeyItem {
  std::string name;
  std::int32_t limit = 0;  // wait limit
  std::int32_t count = 0;  // wait count; the key is due at 0
  std::uint64_t hash = to_int("");

  DeviceKeyItem() = default;
  DeviceKeyItem(const char* key) : name(key), hash(to_int(name)) {}         // NOLINT: built from a name
  DeviceKeyItem(const std::string& key) : name(key), hash(to_int(name)) {}  // NOLINT
  DeviceKeyItem& operator=(const char* key) { return *this = DeviceKeyItem(key); }
  DeviceKeyItem& operator=(const std::string& key) { return *this = DeviceKeyItem(key); }
};

class DeviceKeyMap : public std::vector<DeviceKeyItem> {
 public:
  iterator find(const char* name) { return findHash(to_int(name)); }
  iterator find(const DeviceKeyItem& item) { return findHash(item.hash); }
  iterator findHash(std::uint64_t hash);
  bool contains(const char* name) { return find(name) != end(); }

  // A present key stays as it is at the back and is replaced at the front. New items get the
  // key's wait limit; on a network connection they start waiting a full limit.
  void insert(const char* name, bool front);
  void insert(const char* name, bool front, bool networkConnected);
  // With front, the names end up at the front in their own order.
  void insertList(const std::vector<std::string>& names, bool front);
  void erase(const char* name);
  // Moves the item with item's hash to the back, taking item's limit and count.
  void rotate(const DeviceKeyItem& item);
  // Sets the count of the item with the hash and moves it to the front.
  void UpgradeExecWaitCount(std::uint64_t hash, std::int32_t count);
  // Every item below its limit waits one pass more.
  void DelayExecWaitCount();
  // Start of a polling pass: every waiting item is one pass nearer.
  void CountDownWaiting();

  using std::vector<DeviceKeyItem>::erase;
  using std::vector<DeviceKeyItem>::insert;
};

// Wait limits of the keys that have their own; every other key waits 5.
struct KeyWaitLimit {
  const char* name;
  std::int32_t limit;
};
inline constexpr std::int32_t kDefaultWaitLimit = 5;
std::span<const KeyWaitLimit> CameraKeyMapPriorityList();
std::int32_t CameraKeyMapPriority(std::uint64_t hash);

// Keys whose value may change when a key is written, in promotion order.
struct KeyDependence {
  const char* key;
  const char* dependent;
};
std::span<const KeyDependence> CameraKeyMapDependenceList();

// Whether new schedule items start waiting: the camera object's network connection (false
// while there is no camera object).
bool KeyMapNetworkConnected();
