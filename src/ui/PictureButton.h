#pragma once

#include <QPixmap>
#include <QToolButton>

namespace quorvex {

// A flat button that shows one picture, scaled to fit as the layout resizes the button.
class PictureButton final : public QToolButton {
    Q_OBJECT
  public:
    PictureButton(const QPixmap& picture, const QString& toolTip, QWidget* parent);

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace quorvex
