/*
 * Builds the model list for the USB-mode message by decoding product names from ID tables. Each
 * call asks for the short-list option again, decodes the chosen table in order and adds a
 * separately chosen fallback, so nothing is cached between calls.
 */
#include "connection/usb_mode_models.h"

#include <cstdint>

#include "platform/product_ids.h"
#include "platform/product_name.h"
#include "session/bundle_state.h"

namespace {

struct Entry {
  const unsigned char* bytes;
  // Dereferenced in Decode while a list is being built, not when these tables are initialised.
  const std::uint32_t* size;
};

#define KLR_ENTRY(n) Entry{PRODUCT_ID_##n, &PRODUCT_ID_##n##_SIZE}
const Entry kFullList[] = {KLR_ENTRY(022), KLR_ENTRY(020), KLR_ENTRY(021), KLR_ENTRY(003), KLR_ENTRY(004),
                           KLR_ENTRY(017), KLR_ENTRY(008), KLR_ENTRY(010), KLR_ENTRY(009), KLR_ENTRY(012),
                           KLR_ENTRY(013), KLR_ENTRY(014), KLR_ENTRY(015)};
const Entry kShortList[] = {KLR_ENTRY(022), KLR_ENTRY(020), KLR_ENTRY(021), KLR_ENTRY(003), KLR_ENTRY(004)};
// The fallbacks are named apart from the lists, so reordering a table does not change them.
const Entry kFullFallback = KLR_ENTRY(014);
const Entry kShortFallback = KLR_ENTRY(022);
#undef KLR_ENTRY

std::string Decode(const Entry& e) { return DecodeProductName(e.bytes, *e.size); }

}  // namespace

UsbModeModelList UsbModeModels() {
  UsbModeModelList list;
  const bool shortList = HasOption(kOptionShortModelList);
  if (shortList) {
    for (const Entry& e : kShortList) list.names.push_back(Decode(e));
  } else {
    for (const Entry& e : kFullList) list.names.push_back(Decode(e));
  }
  list.fallback = Decode(shortList ? kShortFallback : kFullFallback);
  return list;
}
