#include "platform/utilities.h"

namespace {
void* g_appInstance = nullptr;
void* g_mainWindow = nullptr;
}  // namespace

void SetAppInstance(void* handle) { g_appInstance = handle; }
void* GetAppInstance() { return g_appInstance; }
void SetMainWindowHandle(void* handle) { g_mainWindow = handle; }
void* GetMainWindowHandle() { return g_mainWindow; }

std::string charToString(const char* text) { return text ? std::string(text) : std::string(); }

void AppendPath(std::string& base, const std::string& component) {
  if (base.empty() || base.back() != '/') base += '/';
  base += component;
}

void AppendPath(std::string& base, const char* component) { AppendPath(base, charToString(component)); }

void SplitFileName(const std::string& fileName, std::string& base, std::string& extension) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string::npos) {
    base = fileName;
    extension.clear();
    return;
  }
  base = fileName.substr(0, dot);
  extension = fileName.substr(dot);
}

std::string GetFileNameWithRemoveExt(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

std::string GetFileNameWithRemoveExt(const char* fileName) {
  return GetFileNameWithRemoveExt(charToString(fileName));
}

std::vector<std::string> splitString(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(delimiter, start);
    if (end == std::string::npos) {
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::uint32_t* StartingModeRetention::GetInstance() {
  // Static storage, not the heap: a library holding it may be unloaded and loaded again.
  static std::uint32_t mode = 0;
  return &mode;
}
