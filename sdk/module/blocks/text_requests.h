#pragma once
// The exported shape of a free-text setting whose parameter class checks the text itself: the
// caller's text (null stands for the empty text) or read buffer goes to the class unchanged.
#include "module/frame.h"
#include "params/text_params.h"

namespace module {

template <class TextParam>
long SetText(int api, const char* name, ZSDK_CameraHandle h, const char* text) noexcept {
  return Exported(name, h, [&] {
    TextParam request(api, h);
    request.m_Text = const_cast<char*>(text);  // the class only reads through it
    return RunSet(request);
  });
}

template <class TextParam>
long GetText(int api, const char* name, ZSDK_CameraHandle h, char* buffer) noexcept {
  return Exported(name, h, [&] {
    TextParam request(api, h);
    request.m_Text = buffer;
    return RunGet(request);
  });
}

}  // namespace module
