#pragma once

#include <QLabel>

namespace quorvex {

// A label that reports a double click.
class DoubleClickLabel final : public QLabel {
    Q_OBJECT
  public:
    explicit DoubleClickLabel(QWidget* parent);

  signals:
    void doubleClicked();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace quorvex
