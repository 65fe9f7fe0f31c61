// Flash functions over the flash commands: the repeating flash and the commander groups.
#include "blocks/command_export.h"
#include "flash/flash_commands.h"
#include "module/frame.h"
#include "module/sdk_functions.h"

namespace {
using Repeating = CCameraCommandFlashRepeatingMode;
using Commander = CCameraCommandFlashCommanderMode;
}  // namespace

long SDK_SetFlashRepeatingMode(ZSDK_CameraHandle hCamera, long power, long repeatCount, long repeatInterval) {
  return module::CommandExport<Repeating>("SetFlashRepeatingMode", Repeating::API_SET, hCamera, [&](Repeating& c) {
    c.lPower = power;
    c.lCount = repeatCount;
    c.lInterval = repeatInterval;
  });
}

long SDK_GetFlashRepeatingMode(ZSDK_CameraHandle hCamera, long* pPower, long* pRepeatCount, long* pRepeatInterval) {
  return module::CommandExport<Repeating>("GetFlashRepeatingMode", Repeating::API_GET, hCamera, [&](Repeating& c) {
    c.plPower = pPower;
    c.plCount = pRepeatCount;
    c.plInterval = pRepeatInterval;
  });
}

long SDK_SetFlashCommanderMode(ZSDK_CameraHandle hCamera, long mode1, long level1, long mode2, long level2,
                               long mode3, long level3, long setting4) {
  return module::CommandExport<Commander>("SetFlashCommanderMode", Commander::API_SET, hCamera, [&](Commander& c) {
    c.lMode1 = mode1;
    c.lLevel1 = level1;
    c.lMode2 = mode2;
    c.lLevel2 = level2;
    c.lMode3 = mode3;
    c.lLevel3 = level3;
    c.lSetting4 = setting4;
  });
}

long SDK_GetFlashCommanderMode(ZSDK_CameraHandle hCamera, long* pMode1, long* pLevel1, long* pMode2, long* pLevel2,
                               long* pMode3, long* pLevel3, long* pSetting4) {
  return module::CommandExport<Commander>("GetFlashCommanderMode", Commander::API_GET, hCamera, [&](Commander& c) {
    c.plMode1 = pMode1;
    c.plLevel1 = pLevel1;
    c.plMode2 = pMode2;
    c.plLevel2 = pLevel2;
    c.plMode3 = pMode3;
    c.plLevel3 = pLevel3;
    c.plSetting4 = pSetting4;
  });
}
