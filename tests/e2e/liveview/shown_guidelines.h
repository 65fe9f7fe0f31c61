#pragma once
// Guidelines shown over a live view for as long as the object lives, and the rectangle they stand
// on once they have settled over the live frames.
#include <functional>

#include "controllers/liveview/kvt_ctrl_guideline.h"
#include "controllers/liveview/kvt_ctrl_guideline_view.h"
#include "liveview/guideline_view.h"
#include "liveview/liveview.h"

class ShownGuidelines {
 public:
  explicit ShownGuidelines(Liveview* view) : view_(view), guideline_(new KVTCtrlGuideline) {
    guideline_->ShowOnGuideline();
  }
  ~ShownGuidelines() {
    guideline_->ShowOffGuideline();
    guideline_->Release();
  }
  ShownGuidelines(const ShownGuidelines&) = delete;
  ShownGuidelines& operator=(const ShownGuidelines&) = delete;

  // Through the test's bounded wait: until they show on a rectangle and two more frames have shown.
  bool Settle(const std::function<bool(const std::function<bool()>&)>& until) const {
    const KVTCtrlGuidelineView* lines = view_->guidelineView()->kvtController();
    if (!until([&] { return !view_->guidelineView()->isHidden() && lines->GetValidateImageRect().width > 0; }))
      return false;
    const long shown = view_->framesShown();
    return until([&] { return view_->framesShown() >= shown + 2; });
  }
  KVTCtrlGuidelineView::Rect Rect() const { return view_->guidelineView()->kvtController()->GetValidateImageRect(); }

 private:
  Liveview* view_;
  KVTCtrlGuideline* guideline_;
};
