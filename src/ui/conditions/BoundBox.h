#pragma once

#include <QLineEdit>

namespace quorvex {

// A bound box of the condition editor: red bold centred digits. Only "0".."9" and Backspace
// can be typed, Enter moves the focus on as Tab does, and entering the box selects its text
// so that typing replaces it.
class BoundBox final : public QLineEdit {
    Q_OBJECT
  public:
    explicit BoundBox(QWidget* parent);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace quorvex
