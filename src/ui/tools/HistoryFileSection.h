#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;

namespace quorvex {

class frmMain;

// "历史数据文件": brings a whole draw history in from a file (a table of draws, one a line,
// or an update text), with a bar while its draws are stored. Its buttons stand in one row.
class HistoryFileSection final : public QWidget {
    Q_OBJECT
  public:
    HistoryFileSection(frmMain& window, QWidget* parent);

    QPushButton* ImportButton() const { return import_; }
    QProgressBar* Progress() const { return progress_; }
    // The row of the section's buttons, for more file tools beside the import.
    QHBoxLayout* ButtonRow() const { return buttonRow_; }

  private:
    void Import();

    frmMain& window_;
    QPushButton* import_;
    QHBoxLayout* buttonRow_;
    QProgressBar* progress_;
};

}  // namespace quorvex
