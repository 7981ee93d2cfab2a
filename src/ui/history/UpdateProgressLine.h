#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include "history/StoreDraws.h"

class QLabel;
class QProgressBar;

namespace quorvex {

// The line under the history grid while "自动更新" runs: what the update is doing and, while
// it stores draws, a bar with how many of how many are stored and the issue reached.
class UpdateProgressLine final : public QWidget {
    Q_OBJECT
  public:
    explicit UpdateProgressLine(QWidget* parent);

    void ShowFetching();
    // Called after every draw stored: the line follows at most every few tens of
    // milliseconds, which is as often as the window is painted, and at the last draw.
    void ShowStored(const StoreDrawsProgress& progress);

    QLabel* Label() const { return label_; }
    QProgressBar* Bar() const { return bar_; }

  private:
    QLabel* label_;
    QProgressBar* bar_;
    QElapsedTimer sinceShown_;
};

}  // namespace quorvex
