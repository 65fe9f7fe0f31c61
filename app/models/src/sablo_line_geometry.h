#pragma once
// Geometry records of the Sablo line, by the class that stores them.
#include "caps_builders.h"

namespace models::sablo {

enum class Generation { kSablo, kTarvi, kVesko, kWenda, kYarro, kZelko };

KVCapsRecords Zoom(Generation g);          // kSablo, kTarvi, kWenda, kYarro
KVCapsRecords ZoomCropOn(Generation g);    // kSablo (Sablov3), kTarvi, kWenda, kYarro
KVCapsRecords FocusSizeSingle();
KVCapsRecords FocusSizeZone(bool withCustomCodes);
KVCapsRecords FocusSizeZoneCustom();
KVCapsRecords CustomWBSize();
KVCapsRecords PhaseDiffrenceSize();
KVCapsRecords BlackBeltSize(Generation g);          // kSablo, kTarvi, kZelko
KVCapsRecords ZoomAFAreaRange(Generation g);        // every generation
KVCapsRecords ZoomAFAreaRangeCropOn(Generation g);  // all but kZelko
KVCapsRecords AFAreaPoint(Generation g);            // kSablo, kTarvi, kZelko
KVCapsRecords ValidateAFArea(Generation g);         // kSablo, kTarvi, kZelko
KVCapsRecords AFAreaPointZoneCustom(Generation g);  // kYarro, kZelko

}  // namespace models::sablo
