#pragma once

#include <QLabel>

namespace quorvex {

// A label that reports clicks and double clicks of the left button. Those that act as links
// are given the pointing hand by whoever makes them.
class ClickLabel final : public QLabel {
    Q_OBJECT
  public:
    explicit ClickLabel(QWidget* parent);

  signals:
    void clicked();
    void doubleClicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace quorvex
