#pragma once
// The API codes the bundle itself calls through the front's by-API-code entries, defined once.

// Live view.
constexpr long kApiStartLiveView = 0x3301;
constexpr long kApiStopLiveView = 0x3302;
constexpr long kApiSetThroughImageZoom = 0x3327;
constexpr long kApiGetThroughImageZoom = 0x3328;
constexpr long kApiStartLocalLiveView = 0x3334;
constexpr long kApiGetLiveViewData = 0x3335;
// Focus and the MF assist.
constexpr long kApiSetFocusMode = 0x2201;
constexpr long kApiGetFocusMode = 0x2202;
constexpr long kApiSetMfAssist = 0x2261;
constexpr long kApiGetMfAssist = 0x2262;
// The image-information texts.
constexpr long kApiSetComment = 0x4043;
constexpr long kApiGetComment = 0x4044;
constexpr long kApiSetCopyright = 0x4045;
constexpr long kApiGetCopyright = 0x4046;
// The view mode the priority switch saves and restores.
constexpr long kApiSetViewMode = 0x4219;
constexpr long kApiGetViewMode = 0x4220;
