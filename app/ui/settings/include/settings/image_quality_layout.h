#pragma once
// Which optional rows the image-quality cell shows, the one answer its row height and its layout
// share: the tone-mapping and dynamic-range row pair, and the AI noise-reduction row. Models that
// describe their own capabilities answer through their API list, the others through their profile.
// May read the camera: ask on a worker and cache the answer.
class CKVCamera;

struct ImageQualityLayoutFlags {
  bool toneAndRange = false;
  bool aiAssist = false;
};

ImageQualityLayoutFlags ReadImageQualityLayoutFlags(CKVCamera* camera);
