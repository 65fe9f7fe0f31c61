#pragma once
// INI profile strings, with this reader's and writer's own rules: keys match by prefix, the value
// is the text after the last '=', and every write rewrites the file through a temporary copy.
#include <cstdio>

#include "platform/win_types.h"
#include "port/export.h"

// Length of the text placed in out: the value, or the default when the section or key is absent,
// cut to size-1 characters. 0 with out untouched when the file cannot be opened.
CAPDECK_EXPORT unsigned long GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                                     char* out, unsigned long size, const char* path);
// True when the file now holds key=value in section.
CAPDECK_EXPORT BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                                              const char* path);

// Working line size: lines up to 511 characters.
constexpr int kProfileLineSize = 512;
// One line into line (kProfileLineSize bytes) without its line feed and carriage returns, cut to
// 511 characters; false at the end of the file when nothing was read.
bool read_line(std::FILE* file, char* line);
