#pragma once

#include <QDialog>

#include "history/HistoryImport.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace quorvex {

// What importing a history file would do, shown before anything is stored: how many draws
// are new, changed and unchanged, the issues the history would lack afterwards, a warning
// when most lines are refused, and every line skipped with its reason. "导入" stores them;
// it is disabled when the file changes nothing.
class HistoryImportPreview final : public QDialog {
    Q_OBJECT
  public:
    HistoryImportPreview(const HistoryImportPlan& plan, const QString& fileName, QWidget* parent);

    QLabel* Summary() const { return summary_; }
    QListWidget* SkippedLines() const { return skipped_; }
    QPushButton* ImportButton() const { return import_; }
    QPushButton* CancelButton() const { return cancel_; }

  private:
    QLabel* summary_;
    QListWidget* skipped_;
    QPushButton* import_;
    QPushButton* cancel_;
};

}  // namespace quorvex
