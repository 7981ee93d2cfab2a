#pragma once

#include <QLineEdit>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quorvex {

// The entry row TextHistory: box 0 the issue, boxes 1..7 the basic numbers, box 8 the
// special number (red). Only digits, Backspace and Delete can be typed; Enter moves on like Tab;
// entering a box selects its text so typing replaces it.
class DrawEntryRow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kBoxes = 9;

    explicit DrawEntryRow(QWidget* parent = nullptr);

    QLineEdit* Box(int index) const { return boxes_[index]; }
    std::array<std::string, kBoxes> Texts() const;
    // Box 0 offers the issue, or is left empty when there is none to offer.
    void SetIssue(std::optional<std::int32_t> issue);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::array<QLineEdit*, kBoxes> boxes_{};
};

}  // namespace quorvex
