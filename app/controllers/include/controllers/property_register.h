#pragma once
// Member variables an object keeps from run to run: each attribute points at a member, saving
// writes them into "AppSettings.plist" under the object's key, restoring writes them back.
// Lifetime-1 attributes stay in memory for the run only. Saving and restoring run on the main thread.
#include <functional>
#include <string>
#include <vector>

#include "port/plist.h"

// Attribute types and how they are stored.
enum PropertyAttrType : int {
  kPropInt32 = 1,     // number
  kPropBool = 2,      // boolean (restored from a number as 1 or 0)
  kPropCharText = 3,  // string from a char array of `size` bytes
  kPropStdString = 4,
  kPropRawBytes = 5,  // data of exactly `size` bytes (any type not listed is stored so)
  kPropInt64 = 6,
  kPropWideText = 7,  // as 3
};

class PropertyRegister {
 public:
  enum Lifetime { kLifetimeFile = 0, kLifetimeRun = 1 };

  struct PropertyAttr {
    int type;
    const char* name;
    void* address;
    unsigned size;
    Lifetime lifetime;
  };

  // The settings folder and the older folder the file may still be in; false while there is no
  // camera object to ask. Installed by the camera object.
  using FolderSource = std::function<bool(std::string& settingsFolder, std::string& olderFolder)>;
  static void SetFolderSource(FolderSource source);

  void Init(int key);
  void AddProperty(int type, const char* name, void* address, unsigned size, Lifetime lifetime = kLifetimeFile);
  void Save() { execRegister(1); }
  void Restore() { execRegister(0); }
  void execRegister(int save);

  static port::plist::Dictionary CreatePropertyDic(const std::vector<PropertyAttr>& list, Lifetime lifetime);
  static void RestorePropertyDic(const port::plist::Dictionary& dic, std::vector<PropertyAttr>& list);
  // The run's lifetime-1 values, for tests; cleared only with the process.
  static port::plist::Dictionary& RunningDictionary();

  static constexpr const char* kFileName = "AppSettings.plist";

 private:
  int m_key = 0;
  std::vector<PropertyAttr> m_list;
};
