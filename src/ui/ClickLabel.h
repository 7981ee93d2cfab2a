#pragma once

#include <QLabel>

namespace quorvex {

// A label that acts as a link: a click on it is reported.
class ClickLabel final : public QLabel {
    Q_OBJECT
  public:
    explicit ClickLabel(QWidget* parent);

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace quorvex
