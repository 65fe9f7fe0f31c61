#pragma once
// The geometry of the two movable guidelines on the live view (one vertical, one horizontal):
// positions as shares of the valid image rectangle, the rectangle and its rule-of-thirds grid,
// hit-testing, dragging with a snap to the centre and the slow-drag test. View coordinates are the
// live-view window's points with y growing upwards.
#include <cstdint>
#include <memory>

#include "controllers/kvt_base.h"

class KVTCtrlLiveview;

class KVTCtrlGuidelineView : public KVTController {
 public:
  static constexpr KVTKind kKind = KVTKind_GuidelineView;
  static constexpr double kHitDistance = 5.0;
  static constexpr double kSlowSpeed = 50.0;  // points per second
  enum Selection : int { kNone = 0, kVertical = 1, kHorizontal = 2, kBoth = 3 };

  struct Rect {
    double x, y, width, height;
  };
  struct ThirdsGrid {
    double points[16];  // four lines, each from (x, y) to (x, y)
  };

  // Reads the snap range from "config.txt" beside the application.
  KVTCtrlGuidelineView();
  ~KVTCtrlGuidelineView() override;

  void Update(long event, void* data) override;
  // While shown, the frame-guide and image-size keys join the polling schedule.
  void GetReferenceCameraPropKeys(DeviceKeyMap* keys) override;
  // Restores; the drag positions then follow the shown ones.
  void PropertyRegisterRestore() override;
  void PropertyRegisterSetList() override;

  void SetGuidelineCenter();
  void ClearSnapGuidelineInfo();
  void ClearSelectGuideline();
  void SetSelectGuideline(double x, double y);
  int IsOnGuideline(double x, double y);
  int GetSelectedGuideline() const { return m_nSelectedGuideline; }
  double GetVerticalStartPosition() const;
  double GetHorizonStartPosition() const;
  // Drags the selected lines by a pointer movement; the flag changes nothing.
  void MoveGuideline(double dx, double dy, bool flag);
  void SetMoveMoment(double x, double y);
  void SetOffsetValue(double x, double y);
  // The valid rectangle and the thirds grid from the window's image rectangle, the zoom and the
  // display point.
  void SetValidateImageRect(double x, double y, double width, double height);
  bool CheckValidateImageRectChanged(double x, double y, double width, double height) const;
  // Whether the pointer moved slower than kSlowSpeed since the last sample; stores this sample.
  bool IsSlowMovement(double x, double y);

  const Rect& GetValidateImageRect() const { return *m_pValidateImageRect; }
  const ThirdsGrid& GetThirdsGrid() const { return *m_pThirdsGrid; }
  double GetSnapRange() const { return m_dSnapRange; }
  double GetMagnification() const { return m_dMagnification; }
  double GetHorizontalShare() const { return m_GuidelineHStartPosRatio; }
  double GetVerticalShare() const { return m_GuidelineVStartPosRatio; }
  double GetHorizontalDragShare() const { return m_dDragRatioH; }
  double GetVerticalDragShare() const { return m_dDragRatioV; }
  bool IsSnappedH() const { return m_bSnapH; }
  bool IsSnappedV() const { return m_bSnapV; }

 private:
  // One line's drag step; a step that would leave 0 .. extent changes nothing.
  struct LineState {
    double& drag;
    double& shown;
    bool& snapped;
  };
  void DragLine(LineState line, double extent, double delta);

  std::unique_ptr<Rect> m_pValidateImageRect;
  std::unique_ptr<ThirdsGrid> m_pThirdsGrid;
  double m_GuidelineHStartPosRatio = 0.5;
  double m_GuidelineVStartPosRatio = 0.5;
  double m_dMagnification = 100.0;
  bool m_bSnapH = false, m_bSnapV = false;
  double m_dDragRatioH = 0.5, m_dDragRatioV = 0.5;
  int m_nSelectedGuideline = kNone;
  double m_MoveMoment[2] = {};
  double m_OffsetValue[2] = {};
  std::int64_t m_tLastMove = 0;
  double m_dLastMoveX = 0, m_dLastMoveY = 0;
  bool m_bMoveSampled = false;
  double m_dSnapRange;
};
