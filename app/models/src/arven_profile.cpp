#include "models/profiles.h"
#include "second_lineage_geometry.h"

using namespace models;

namespace {

KVCapsRecords FivePointTones() { return ValueList({20, 10, 0, -10, -20}); }

}  // namespace

CKVCameraDependentArven::CKVCameraDependentArven() {
  Store("BatteryDisplayType", ValueList({1}));
  Store("CapNumberFocusPoint", ValueList({1}));
  Store("ImageSize", ValueList({7, 8, 9, 4, 5, 6, 1, 2, 3}));
  Store("ImageQuality", ValueList({2, 3, 1, 4, 5}));
  Store("FilmSimulation", ValueList({1, 2, 3, 11, 4, 5, 6, 7, 8, 9, 10}));
  Store("HighLightTone", FivePointTones());
  Store("ShadowTone", FivePointTones());
  Store("Color", FivePointTones());
  Store("Sharpness", FivePointTones());
  Store("NoiseReducation", ValueList({0, 4096, 8192, 12288, 16384}));
  Store("ColorSpace", ValueList({1, 2}));
  Store("ISMode", ValueList({3, 1, 2}));
  Store("ViveAngleRatio", ValueList({98161765}));
  Store("FocusSizeSingle", lineage::FocusSizeSingle(lineage::Generation::kBelko));
  Store("FocusSizeZone", Table({"_VAL", "FOCUSSIZE_SCALE_W", "FOCUSSIZE_SCALE_H", "FOCUSSIZE_H", "FOCUSSIZE_V"},
                               {{1, 210, 210, 3, 3}, {2, 350, 210, 5, 3}, {3, 350, 350, 5, 5}}));
  // Single point uses a 7 x 7 grid for every aspect; zone and wide 11 x 7 (7 x 7 at 1:1).
  Store("AFAreaPoint",
        Table({"_VAL", "_PARAM1", "_PARAM2", "_PARAM3", "_PARAM4", "AFAREA_POINT_X", "AFAREA_RANGE_MAX_X",
               "AFAREA_RANGE_MIN_X", "AFAREA_POINT_Y", "AFAREA_RANGE_MAX_Y", "AFAREA_RANGE_MIN_Y"},
              {{1, kAFSingle, 3, 2, 1, 7, 3, -3, 7, 3, -3},
               {1, kAFSingle, 16, 9, 1, 7, 3, -3, 7, 3, -3},
               {1, kAFSingle, 1, 1, 1, 7, 3, -3, 7, 3, -3},
               {1, kAFZone, 3, 2, 1, 11, 4, -4, 7, 2, -2},
               {1, kAFZone, 3, 2, 2, 11, 3, -3, 7, 2, -2},
               {1, kAFZone, 3, 2, 3, 11, 3, -3, 7, 1, -1},
               {1, kAFZone, 16, 9, 1, 11, 4, -4, 7, 2, -2},
               {1, kAFZone, 16, 9, 2, 11, 3, -3, 7, 2, -2},
               {1, kAFZone, 16, 9, 3, 11, 3, -3, 7, 1, -1},
               {1, kAFZone, 1, 1, 1, 7, 2, -2, 7, 2, -2},
               {1, kAFZone, 1, 1, 2, 7, 1, -1, 7, 2, -2},
               {1, kAFZone, 1, 1, 3, 7, 1, -1, 7, 1, -1},
               {1, kAFWide, 3, 2, 1, 11, 5, -5, 7, 3, -3},
               {1, kAFWide, 16, 9, 1, 11, 5, -5, 7, 3, -3},
               {1, kAFWide, 1, 1, 1, 7, 3, -3, 7, 3, -3}}));
  Store("PhaseDiffrenceSize", Table({"_VAL", "_PARAM1", "PHASE_DIFFRENCE_SIZE_V", "PHASE_DIFFRENCE_SIZE_H"},
                                    {{1, kAFSingle, 3, 3}, {1, kAFZone, 3, 5}}));
  Store("ValidateAFArea", Table({"_VAL", "_PARAM1", "_PARAM2", "VALIDATE_AFAREA_W", "VALIDATE_AFAREA_H"},
                                {{3, 2, 1, 8000000, 8000000}, {16, 9, 1, 8000000, 8000000}, {1, 1, 1, 8000000, 8000000}}));
  // One live-view size only, selector 0, 640 x 480.
  KVCapsRecords belts;
  const struct {
    std::int64_t sizes[3];
    std::int64_t side, topBottom;
  } groups[] = {{{7, 4, 1}, 0, 27}, {{8, 5, 2}, 0, 60}, {{9, 6, 3}, 106, 27}};
  for (const auto& g : groups)
    for (std::int64_t size : g.sizes)
      belts.push_back({{"_VAL", size}, {"_PARAM1", 0}, {"LIVEVIEW_SIZE_H", 640}, {"LIVEVIEW_SIZE_V", 480},
                       {"BLACKBELT_LEFT", g.side}, {"BLACKBELT_RIGHT", g.side}, {"BLACKBELT_TOP", g.topBottom},
                       {"BLACKBELT_BOTTOM", g.topBottom}});
  Store("BlackBeltSize", std::move(belts));
  // The camera's live-view zoom stays 1; the application does all magnification.
  Store("Zoom", Table({"_VAL", "ZOOM_SLIDER_INDEX", "THROUGH_ZOOM", "APP_ZOOM"},
                      {{100, 1, 1, 100000000}, {160, 2, 1, 160000000}, {250, 3, 1, 250000000},
                       {400, 4, 1, 400000000}, {600, 5, 1, 600000000}, {1000, 6, 1, 1000000000}}));
}

CKVCameraDependentArvenv52::CKVCameraDependentArvenv52() { m_Flags1.IsSaveRestoreSupport = 1; }
