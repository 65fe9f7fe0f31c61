#include "frameguide/transparent_frame_commands.h"

#include <cstring>
#include <string_view>

#include "core/sdk_errors.h"
#include "exposure/number_texts.h"
#include "image/camera_state.h"
#include "image/caught.h"

using NsSDK::SDKErr;

CCameraCommandGetTransparentFrameInfo::CCameraCommandGetTransparentFrameInfo(int apiCode, ZSDK_CameraHandle handle)
    : CCommand(apiCode, handle), m_Getter(apiCode, handle, PROPERTY, QLN_PTP_DATA_TYPE_STRING) {
  m_Getter.InitializeCommonAPI(nullptr);
}

SDKErr CCameraCommandGetTransparentFrameInfo::CheckParameter() {
  return pFrameInfo ? sdkerr::kOk : sdkerr::kNullArgument;
}

SDKErr CCameraCommandGetTransparentFrameInfo::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() != OwnApi()) return sdkerr::kInvalidOperation;
  if (!commands::HandleDataOf(*this)) return sdkerr::kNoHandle;
  return Exec_GetTransparentFrameInfo();
}

// A text of fewer than five numbers fails with 4, the numbers before the missing one stored.
SDKErr CCameraCommandGetTransparentFrameInfo::Exec_GetTransparentFrameInfo() {
  char text[TEXT_SIZE] = {};
  m_Getter.GetApiParam(text, TEXT_SIZE);
  const SDKErr e = commands::Caught([&] { NsSDK::RaiseIf(m_Getter.GetParamFunc()); });
  if (e != 0) return e;
  return settings::ReadNumberFields(std::string_view(text, strnlen(text, TEXT_SIZE)), pFrameInfo->values, 5);
}
