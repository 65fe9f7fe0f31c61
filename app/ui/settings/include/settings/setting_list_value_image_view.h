#pragma once
// A cell showing the live view's current frame through a navigator controller of its own. That
// navigator only reads frames: the live-view controller keeps the navigator it already has.
#include <QImage>
#include <QString>

#include "settings/ns_table_base_cell_view.h"

class QLabel;

class SettingListValueImageView : public NSTableBaseCellView {
 public:
  explicit SettingListValueImageView(Key key, QWidget* parent = nullptr);

  // Any event that reaches the cell shows the frame the live view holds, when it is a picture.
  void update(long event) override;
  using NSTableBaseCellView::update;
  void setImageToContentImageView(const QString& name);
  void setLiveImage(const QImage& image);
  QLabel* contentImageView() const { return contentImageView_; }

 private:
  QLabel* contentImageView_;
};
