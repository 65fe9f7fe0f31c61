#pragma once
// A model-family module loaded as the front loads it: its own namespace (RTLD_LOCAL), names bound
// one by one.
#include <dlfcn.h>

#include <string>

class LoadedModule {
 public:
  explicit LoadedModule(const std::string& name);
  // A module built into another resources folder (a test family).
  LoadedModule(const std::string& name, const std::string& resources);
  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  bool loaded() const { return m_handle != nullptr; }
  void* symbol(const char* name) const { return m_handle ? dlsym(m_handle, name) : nullptr; }
  template <class Fn>
  Fn function(const char* name) const {
    return reinterpret_cast<Fn>(symbol(name));
  }
  static std::string ExecutablePath(const std::string& name, const std::string& resources = CAPDECK_RESOURCES);

 private:
  void* m_handle = nullptr;
};
