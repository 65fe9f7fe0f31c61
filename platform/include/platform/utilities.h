#pragma once
// Process-wide handles, byte-string and path helpers, and the starting-mode holder.
#include <cstdint>
#include <string>
#include <vector>

// Plain globals, set during start-up (nothing sets them today, so the getters give null).
void SetAppInstance(void* handle);
void* GetAppInstance();
void SetMainWindowHandle(void* handle);
void* GetMainWindowHandle();

std::string charToString(const char* text);
// Appends "/" unless base ends with one, then the component.
void AppendPath(std::string& base, const std::string& component);
void AppendPath(std::string& base, const char* component);
// Splits at the last '.': base before it, extension from the '.' on (empty when there is none).
void SplitFileName(const std::string& fileName, std::string& base, std::string& extension);
std::string GetFileNameWithRemoveExt(const std::string& fileName);
std::string GetFileNameWithRemoveExt(const char* fileName);
// Pieces between delimiters; a delimiter at the very end adds no empty last piece.
std::vector<std::string> splitString(const std::string& text, char delimiter);

// The deliverable's starting mode: 0 started as the tether helper, 1 started on its own.
class StartingModeRetention {
 public:
  static std::uint32_t* GetInstance();
  StartingModeRetention() = delete;
};
