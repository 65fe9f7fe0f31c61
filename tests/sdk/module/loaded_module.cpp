#include "loaded_module.h"

std::string LoadedModule::ExecutablePath(const std::string& name, const std::string& resources) {
  return resources + "/" + name + ".bundle/Contents/MacOS/" + name;
}

LoadedModule::LoadedModule(const std::string& name) : LoadedModule(name, CAPDECK_RESOURCES) {}

LoadedModule::LoadedModule(const std::string& name, const std::string& resources)
    : m_handle(dlopen(ExecutablePath(name, resources).c_str(), RTLD_NOW | RTLD_LOCAL)) {}

LoadedModule::~LoadedModule() {
  if (m_handle) dlclose(m_handle);
}
