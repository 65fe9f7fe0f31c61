#include "loaded_module.h"

std::string LoadedModule::ExecutablePath(const std::string& name) {
  return std::string(CAPDECK_RESOURCES) + "/" + name + ".bundle/Contents/MacOS/" + name;
}

LoadedModule::LoadedModule(const std::string& name)
    : m_handle(dlopen(ExecutablePath(name).c_str(), RTLD_NOW | RTLD_LOCAL)) {}

LoadedModule::~LoadedModule() {
  if (m_handle) dlclose(m_handle);
}
