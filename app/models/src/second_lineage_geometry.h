#pragma once
// Geometry records of the second lineage, by the class that stores them.
#include "caps_builders.h"

namespace models::lineage {

enum class Generation { kBelko, kBelkov2, kCorra, kLunda, kDusko, kIsken, kHarko, kElvar };

KVCapsRecords AFAreaPoint(Generation g);      // kBelko, kBelkov2, kCorra, kLunda, kDusko, kHarko, kElvar
KVCapsRecords PhaseDiffrenceSize();           // Belko's
KVCapsRecords ValidateAFArea(Generation g);   // kBelko, kCorra, kHarko, kElvar
KVCapsRecords FocusSizeSingle(Generation g);  // kBelko, kBelkov2, kLunda
KVCapsRecords AFAreaPointZoneCustom();        // Jorva's
KVCapsRecords FocusAreaSizeLimit(std::int64_t size);
KVCapsRecords BlackBeltSize(Generation g);    // kBelko, kIsken, kHarko, kElvar
KVCapsRecords Zoom(Generation g);             // kBelko, kIsken
KVCapsRecords ZoomAFAreaRange(Generation g);  // kBelko, kLunda, kIsken, kHarko, kElvar
KVCapsRecords HardSwitch();

}  // namespace models::lineage
