#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;

namespace quorvex {

class frmMain;

// "历史数据文件": brings a whole draw history in from a file (a table of draws, one a line,
// or an update text), with a bar while its draws are stored, and takes the stored draws
// with their statistics out to a CSV file or a workbook. Its buttons stand in one row.
class HistoryFileSection final : public QWidget {
    Q_OBJECT
  public:
    HistoryFileSection(frmMain& window, QWidget* parent);

    // Where the export goes; nullopt when the player cancels.
    using ExportFileChooser = std::function<std::optional<std::filesystem::path>(QWidget*)>;

    QPushButton* ImportButton() const { return import_; }
    QPushButton* ExportButton() const { return export_; }
    // The desktop's save dialog unless replaced (a test).
    void SetExportFileChooser(ExportFileChooser chooser) { chooseExportFile_ = std::move(chooser); }
    QProgressBar* Progress() const { return progress_; }
    // The row of the section's buttons, for more file tools beside the import.
    QHBoxLayout* ButtonRow() const { return buttonRow_; }

  private:
    void Import();
    void Export();
    std::optional<std::filesystem::path> AskForExportFile();

    frmMain& window_;
    QPushButton* import_;
    QPushButton* export_;
    ExportFileChooser chooseExportFile_;
    QHBoxLayout* buttonRow_;
    QProgressBar* progress_;
};

}  // namespace quorvex
