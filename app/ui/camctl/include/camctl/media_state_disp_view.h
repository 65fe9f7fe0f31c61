#pragma once
// The camera-operation column's media panel: the remaining shots of two card slots side by side,
// or of one slot (one-slot models, recording to a USB medium) in the second slot's place. Labels
// and visibility change on the main queue only.
#include <QLabel>
#include <QWidget>
#include <string>

#include "controllers/kvt_ctrl_media_info.h"
#include "controllers/win_layout.h"
#include "shell/ns_base_view.h"

class MediaStateDispView : public NSBaseView {
 public:
  MediaStateDispView(Key key, QWidget* parent = nullptr);

  void initializeController();
  // The same with a controller the caller made; the panel takes over its reference.
  void initializeController(KVTCtrlMediaInfo* controller);
  void update(long event) override;
  void updateMediaState();
  void showSingleSlotView(const std::string& text);

  void initPanelSDCard(KVTWinScreenControlItem* item);

  QWidget* SD1View() const { return m_SD1View; }
  QWidget* SD2View() const { return m_SD2View; }
  QLabel* lblTitleSD1() const { return m_lblTitleSD1; }
  QLabel* lblSD1() const { return m_lblSD1; }
  QLabel* lblTitleSD2() const { return m_lblTitleSD2; }
  QLabel* lblSD2() const { return m_lblSD2; }

 private:
  KVTCtrlMediaInfo* Controller() const { return static_cast<KVTCtrlMediaInfo*>(kvtController()); }

  QWidget* m_SD1View;
  QWidget* m_SD2View;
  QLabel* m_lblTitleSD1;
  QLabel* m_lblSD1;
  QLabel* m_lblTitleSD2;
  QLabel* m_lblSD2;
};
