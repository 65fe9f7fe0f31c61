#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/modules.h"
#include "port/bundle.h"

namespace {

std::mutex g_modulePathMutex;
std::string g_modulePath;

port::Bundle* AsBundle(HMODULE module) { return static_cast<port::Bundle*>(module); }

}  // namespace

void SetModulePath(const char* path) {
  std::lock_guard<std::mutex> g(g_modulePathMutex);
  g_modulePath = path ? path : "";
}

const char* GetModulePath() {
  std::lock_guard<std::mutex> g(g_modulePathMutex);
  return g_modulePath.c_str();
}

unsigned long GetModuleFileName(HMODULE, char* buffer, unsigned long len) {
  std::lock_guard<std::mutex> g(g_modulePathMutex);
  if (!buffer || len == 0) return 0;
  const unsigned long n = g_modulePath.size() < len ? g_modulePath.size() : len;
  std::memcpy(buffer, g_modulePath.data(), n);
  if (n < len) buffer[n] = '\0';
  return n;
}

HMODULE LoadLibrary(const char* bundleFolder) {
  if (!bundleFolder) return nullptr;
  std::fprintf(stderr, "resourcePath=[%s]\n", bundleFolder);
  return port::Bundle::Create(bundleFolder).release();
}

void* GetProcAddress(HMODULE module, const char* name) {
  if (!module || !name) return nullptr;
  return AsBundle(module)->FunctionNamed(name);
}

BOOL FreeLibrary(HMODULE module) {
  if (!module) return 0;
  delete AsBundle(module);  // the reference LoadLibrary handed out
  return 1;
}
