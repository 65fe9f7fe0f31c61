#include "login_items.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace instelo {
namespace {

// Plain, case-sensitive prefix comparison: a file inside the application, or a longer name with
// the same beginning, counts as the application's item.
std::optional<port::LoginItem> FirstMatchingItem(const port::LoginItemList& list) {
  for (const port::LoginItem& item : list.Snapshot())
    if (item.applicationPath.compare(0, std::strlen(kApplicationPath), kApplicationPath) == 0) return item;
  return std::nullopt;
}

}  // namespace

bool IsLoginItemRegistered(const port::LoginItemList& list) { return FirstMatchingItem(list).has_value(); }

void AddLoginItem(const port::LoginItemList& list) { list.Insert(kApplicationPath); }

void RemoveLoginItem(const port::LoginItemList& list) {
  if (std::optional<port::LoginItem> item = FirstMatchingItem(list)) list.Remove(*item);
}

int Run(int argc, const char* const* argv, const port::LoginItemList& list, std::FILE* out) {
  const bool isAdd = argc == 2 && std::strcmp(argv[1], "add") == 0;
  if (isAdd) {
    std::fputs("isAdd = ture\n", out);
    if (!IsLoginItemRegistered(list)) {
      std::fputs("Register to auto start on login application.\n", out);
      std::fflush(out);
      AddLoginItem(list);
    }
  } else {
    std::fputs("isAdd = false\n", out);
    if (IsLoginItemRegistered(list)) {
      std::fputs("Remove to auto start on login application.\n", out);
      std::fflush(out);
      RemoveLoginItem(list);
    }
  }
  std::fflush(out);
  return 0;
}

}  // namespace instelo
