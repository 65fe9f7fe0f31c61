#include "caps_builders.h"
#include "models/profiles.h"

using namespace models;

CKVCameraDependentCommon::CKVCameraDependentCommon() {
  m_Flags1.IsCurrentAngleSupport = 1;
  m_Flags1.IsSaveRestoreSupport = 1;
  m_Flags1.IsWBL = 1;
  m_Flags1.IsWBColorTempStepSupport = 1;
  m_Flags1.IsPriorityModeIntegrationSupport = 1;
  m_Flags1.IsMovableFocusAELSupport = 1;
  m_Flags2.IsErrorAnalyseAddictionSupport = 1;
  m_nAWBIconType = 2;
  m_bCommonModel = 1;
  m_nPerformanceStringType = 1;

  Store("BlackBeltSize", Table({"_VAL", "_PARAM1", "LIVEVIEW_SIZE_H", "LIVEVIEW_SIZE_V", "BLACKBELT_LEFT",
                                "BLACKBELT_RIGHT", "BLACKBELT_TOP", "BLACKBELT_BOTTOM"},
                               {{0, 1, 1024, 768, 0, 0, 0, 0},
                                {0, 2, 640, 480, 0, 0, 0, 0},
                                {0, 3, 320, 240, 0, 0, 0, 0}}));
  Store("ViveAngleRatio", ValueList({99500000}));
  Store("Zoom", Table({"_VAL", "ZOOM_SLIDER_INDEX", "THROUGH_ZOOM", "APP_ZOOM"},
                      {{100, 1, 1, 100000000},
                       {160, 2, 1, 160000000},
                       {250, 3, 2, 100000000},
                       {400, 4, 2, 160000000},
                       {600, 5, 3, 100000000},
                       {1000, 6, 3, 166666666}}));
}
