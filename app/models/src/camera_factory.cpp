#include "models/camera_factory.h"

#include <cstdlib>
#include <functional>
#include <map>

#include "models/profiles.h"
#include "platform/product_ids.h"
#include "platform/product_name.h"
#include "platform/utilities.h"

namespace {

using Creator = std::function<CKVCameraDependent*(int firmware)>;

struct ProductEntry {
  const unsigned char* entry;
  const std::uint32_t* size;
};
#define PRODUCT(n) ProductEntry{PRODUCT_ID_##n, &PRODUCT_ID_##n##_SIZE}

// Decoded each time it is compared: nothing is cached.
std::string NameOf(const ProductEntry& p) { return DecodeProductName(p.entry, *p.size); }

template <class T>
CKVCameraDependent* Make(int) {
  return new T();
}

// The comparison chain in its fixed order; the first entry whose name equals the model decides.
struct ChainRow {
  ProductEntry product;
  CKVCameraDependent* (*create)(int firmware);
};

const ChainRow kChain[] = {
    {PRODUCT(022), [](int fw) -> CKVCameraDependent* {
       if (fw < 300) return new CKVCameraDependentSablo();
       if (fw < 310) return new CKVCameraDependentSablov3();
       if (fw < 400) return new CKVCameraDependentSablov31();
       return new CKVCameraDependentSablov4();
     }},
    {PRODUCT(021), [](int fw) -> CKVCameraDependent* {
       if (fw < 200) return new CKVCameraDependentTarvi();
       if (fw < 400) return new CKVCameraDependentTarviv2();
       return new CKVCameraDependentTarviv4();
     }},
    {PRODUCT(020), [](int fw) -> CKVCameraDependent* {
       if (fw < 200) return new CKVCameraDependentUlmar();
       return new CKVCameraDependentUlmarv2();
     }},
    {PRODUCT(003), Make<CKVCameraDependentVesko>},
    {PRODUCT(004), Make<CKVCameraDependentWenda>},
    {PRODUCT(002), Make<CKVCameraDependentYarro>},
    {PRODUCT(001), Make<CKVCameraDependentYarro>},
    {PRODUCT(012), Make<CKVCameraDependentDusko>},
    {PRODUCT(013), [](int fw) -> CKVCameraDependent* {
       if (fw < 400) return new CKVCameraDependentCorra();
       return new CKVCameraDependentCorrav4();
     }},
    {PRODUCT(017), Make<CKVCameraDependentMorav>},
    {PRODUCT(008), Make<CKVCameraDependentGellin>},
    {PRODUCT(007), Make<CKVCameraDependentHarko>},
    {PRODUCT(011), Make<CKVCameraDependentHarko>},
    {PRODUCT(016), Make<CKVCameraDependentHarko>},
    {PRODUCT(006), Make<CKVCameraDependentIsken>},
    {PRODUCT(019), Make<CKVCameraDependentJorva>},
    {PRODUCT(010), [](int fw) -> CKVCameraDependent* {
       if (fw < 500) return new CKVCameraDependentKelvo();
       return new CKVCameraDependentKelvov5();
     }},
    {PRODUCT(009), Make<CKVCameraDependentLunda>},
    {PRODUCT(014), [](int fw) -> CKVCameraDependent* {
       if (fw < 200) return new CKVCameraDependentBelko();
       if (fw < 400) return new CKVCameraDependentBelkov2();
       return new CKVCameraDependentBelkov4();
     }},
    {PRODUCT(015), [](int fw) -> CKVCameraDependent* {
       if (fw < 520) return new CKVCameraDependentArven();
       return new CKVCameraDependentArvenv52();
     }},
};

// The extra creators, keyed by decoded product name; built once, never changed.
const std::map<std::string, Creator>& ProductMap() {
  static const std::map<std::string, Creator> map = {
      {NameOf(PRODUCT(005)), Make<CKVCameraDependentZelko>},
      {NameOf(PRODUCT(023)), Make<CKVCameraDependentElvar>},
  };
  return map;
}

}  // namespace

int CKVCameraFactory::FirmwareNumber(const std::string& firmwareVersion) {
  std::string joined;
  for (const std::string& piece : splitString(firmwareVersion, '.')) joined += piece;
  return std::atoi(joined.c_str());
}

CKVCameraDependent* CKVCameraFactory::Create(std::string modelName, std::string firmwareVersion) {
  const int firmware = FirmwareNumber(firmwareVersion);
  for (const ChainRow& row : kChain) {
    const std::string name = NameOf(row.product);
    if (!name.empty() && name == modelName) return row.create(firmware);
  }
  const auto& map = ProductMap();
  if (auto it = map.find(modelName); it != map.end() && !modelName.empty()) return it->second(firmware);
  if (!modelName.empty()) return new CKVCameraDependentCommon();
  return nullptr;
}
