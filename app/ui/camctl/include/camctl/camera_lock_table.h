#pragma once
// The camera function locks the camera control panel consults: a category and a mask each, by row.
#include <array>
#include <string_view>

struct CATEGORY {
  std::string_view name;
  int mask;
};

inline constexpr std::array<CATEGORY, 15> CTRLPANEL_LOCKOBJ_LIST = {{
    {"FunctionCategoryLock1", 0x1},         // aperture (general), focus mode
    {"FunctionCategoryLock1", 0x2},         // aperture (by exposure mode)
    {"FunctionCategoryLock1", 0x4},         // shutter speed
    {"FunctionCategoryLock1", 0x8},         // ISO
    {"FunctionCategoryLock1", 0x10},        // exposure compensation
    {"FunctionCategoryLock1", 0x1000},      // AE and AF lock
    {"FunctionCategoryLock1", 0x2000},      // AE and AF lock
    {"FunctionCategoryLock2", 0x10},        // white balance, its shift
    {"FunctionCategoryLock2", 0x1000},      // AF
    {"FunctionCategoryLock2", 0x80000},     // AE and AF lock
    {"FunctionCategoryLock2", 0x100000},    // AF
    {"FunctionCategoryLock2", 0x10000000},  // exposure mode
    {"FunctionCategoryLock3", 0x1},         // ISO
    {"FunctionCategoryLock3", 0x10},        // exposure compensation
    {"FunctionCategoryLock3", 0x20},        // white balance, its shift
}};
