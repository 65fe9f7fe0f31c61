#pragma once
// The auto-save application's place among the user's login items.
#include "port/loginitems.h"

namespace instelo {

// The auto-save application; also the prefix that recognises its login items.
constexpr const char* kApplicationPath = "/Applications/KORVANE Savrin/SavrinMng.app";

bool IsLoginItemRegistered(const port::LoginItemList& list);
void AddLoginItem(const port::LoginItemList& list);
void RemoveLoginItem(const port::LoginItemList& list);

// The whole run: mode from the arguments, the lines on out; the exit code (always 0).
int Run(int argc, const char* const* argv, const port::LoginItemList& list, std::FILE* out);

}  // namespace instelo
