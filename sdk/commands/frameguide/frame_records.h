#pragma once
// Records of the overlay information: faces, crop area, guide grid and movie frame guides. The
// module carries the values without reading them.
#include <cstddef>

extern "C" {
#pragma pack(push, 1)
struct SDK_FaceFrameInfo {
  long lID, lTime, lX, lY, lLength_H, lLength_V, lColorR, lColorG, lColorB, lAlpha, lType, lLikeness, lDisp,
      lSelected;
};

struct SDK_CropAreaFrameInfo {
  long value[8];
};

// Elements 0-4 and 5-9 are the two line groups, 10-13 the rest, in the order of the camera's text.
struct SDK_FrameGuideGridInfo {
  long value[14];
};

// The mask setting's frame: its four numbers as the camera lists them, then the transparency.
struct SDK_TransparentFrameInfo {
  long values[5];
};

struct SDK_MovieFrameGuideInfo {
  long lFrameHomePosition1, lFrameHomePosition2, lLineLength1, lLineLength2, lColorR, lColorG, lColorB,
      lFrameThickness, lHorizontalPixel, lVerticalPixel;
};
#pragma pack(pop)
}

static_assert(sizeof(SDK_FaceFrameInfo) == 112);
static_assert(sizeof(SDK_TransparentFrameInfo) == 40);
static_assert(offsetof(SDK_FaceFrameInfo, lSelected) == 104);
static_assert(sizeof(SDK_CropAreaFrameInfo) == 64);
static_assert(sizeof(SDK_FrameGuideGridInfo) == 112);
static_assert(sizeof(SDK_MovieFrameGuideInfo) == 80);
