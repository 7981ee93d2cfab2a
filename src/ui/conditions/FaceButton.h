#pragma once

#include <QColor>
#include <QPushButton>

#include <array>
#include <functional>
#include <optional>

#include "model/Numbers.h"

class QGridLayout;

namespace quorvex {

// A number button whose face carries meaning (picked, banker, unlikely, zone member): the face
// is either the plain button face of the desktop or one given colour.
class FaceButton final : public QPushButton {
    Q_OBJECT
  public:
    FaceButton(const QString& caption, QWidget* parent);

    // nullopt is the plain button face.
    void SetFace(std::optional<QColor> colour);
    const std::optional<QColor>& Face() const { return face_; }
    bool IsPlain() const { return !face_.has_value(); }

  private:
    std::optional<QColor> face_;
};

// The two-digit caption of a number: "01".."35".
QString NumberCaption(int number);

// The 35 number buttons of a panel in rows of perRow, each named namePrefix and its number;
// a click hands the number to onClick.
std::array<FaceButton*, kHighestNumber> AddNumberButtons(QGridLayout& grid, int perRow,
                                                         const QString& namePrefix, QWidget* parent,
                                                         const std::function<void(int)>& onClick);

}  // namespace quorvex
