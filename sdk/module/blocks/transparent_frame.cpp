// The mask setting's transparent frame, for stills and for movies (the families whose rows name it).
#include "blocks/command_export.h"
#include "frameguide/transparent_frame_commands.h"
#include "module/sdk_functions.h"

long SDK_GetTransparentFrameInfo(ZSDK_CameraHandle hCamera, SDK_TransparentFrameInfo* pFrameInfo) {
  using C = CCameraCommandGetTransparentFrameInfo;
  return module::CommandExport<C>("GetTransparentFrameInfo", C::API, hCamera, [&](C& c) { c.pFrameInfo = pFrameInfo; });
}

long SDK_GetMovieTransparentFrameInfo(ZSDK_CameraHandle hCamera, SDK_TransparentFrameInfo* pFrameInfo) {
  using C = CCameraCommandGetMovieTransparentFrameInfo;
  return module::CommandExport<C>("GetMovieTransparentFrameInfo", C::API, hCamera,
                                  [&](C& c) { c.pFrameInfo = pFrameInfo; });
}
