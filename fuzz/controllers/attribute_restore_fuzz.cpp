// Any bytes as the saved settings of one object, restored into attributes of every stored type:
// each member is framed by guard bytes that a restore must leave as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "controllers/property_register.h"
#include "port/plist.h"

namespace {

constexpr unsigned char kGuard = 0xA5;

template <std::size_t N>
struct Guarded {
  unsigned char before[8];
  unsigned char value[N];
  unsigned char after[8];
  Guarded() {
    std::memset(before, kGuard, sizeof before);
    std::memset(value, 0, sizeof value);
    std::memset(after, kGuard, sizeof after);
  }
  bool Intact() const {
    for (unsigned char b : before)
      if (b != kGuard) return false;
    for (unsigned char b : after)
      if (b != kGuard) return false;
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto dic = port::plist::ParseDictionary(reinterpret_cast<const char*>(data), size);
  if (!dic) return 0;
  Guarded<4> number;
  Guarded<1> flag;
  Guarded<16> text;
  Guarded<12> bytes;
  Guarded<8> wide;
  Guarded<16> wideText;
  std::string plain;
  std::vector<PropertyRegister::PropertyAttr> list = {
      {kPropInt32, "m_lNumber", number.value, sizeof number.value, PropertyRegister::kLifetimeFile},
      {kPropBool, "m_bFlag", flag.value, sizeof flag.value, PropertyRegister::kLifetimeFile},
      {kPropCharText, "m_szText", text.value, sizeof text.value, PropertyRegister::kLifetimeFile},
      {kPropStdString, "m_strText", &plain, sizeof plain, PropertyRegister::kLifetimeFile},
      {kPropRawBytes, "m_Record", bytes.value, sizeof bytes.value, PropertyRegister::kLifetimeFile},
      {kPropInt64, "m_llWide", wide.value, sizeof wide.value, PropertyRegister::kLifetimeFile},
      {kPropWideText, "m_wszText", wideText.value, sizeof wideText.value, PropertyRegister::kLifetimeFile},
  };
  PropertyRegister::RestorePropertyDic(*dic, list);
  if (!number.Intact() || !flag.Intact() || !text.Intact() || !bytes.Intact() || !wide.Intact() ||
      !wideText.Intact())
    std::abort();
  // A restored text stays terminated within its member, or every caller would read past it.
  if (std::memchr(text.value, 0, sizeof text.value) == nullptr || std::memchr(wideText.value, 0, sizeof wideText.value) == nullptr)
    std::abort();
  return 0;
}
