/*
 * Builds the history-file tool: an explanation label, a row with the import and export buttons,
 * and a progress bar hidden until an import stores draws. Import hands the work to the history
 * page with two callbacks: one sizes and shows the bar as draws are stored, the other hides it.
 * The import button is disabled for the length of that call. Export gets a target path from the
 * replaceable chooser or the save dialog, derives the format from it, and runs HistoryDriver's
 * export inside a LongStep on the main database, reporting the draws written.
 */
#include "ui/tools/HistoryFileSection.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "history/HistoryDriver.h"
#include "history/HistoryMessages.h"
#include "store/LongStep.h"
#include "ui/WindowStep.h"

#include "ui/frmMain.h"
#include "ui/history/HistoryPage.h"

namespace quorvex {

namespace {

constexpr const char* kExplanation =
    "从文件导入整个开奖历史：每行一期的表格(CSV文本或Excel工作簿;有标题行时按“期号”"
    "(或“总期数”)、“号码1”…“号码7”、“特别号”各列读取,本程序导出的文件可原样导回;"
    "否则依次为期号、7个基本号码、特别号,以逗号、分号、制表符、空格或中文逗号分隔),"
    "或与自动更新相同格式的开奖公告文本。文本须为UTF-8或带BOM的UTF-16编码。"
    "期号为5到7位数字,号码为1到35的整数,有误的行跳过并列出原因,有误的行多于读出的期数时"
    "须再确认;导入前先显示新增、修改和相同的期数,以及导入后缺少的期号。"
    "导出把已保存的各期开奖号码连同统计值写成CSV文件(UTF-8)或Excel工作簿。";

}  // namespace

HistoryFileSection::HistoryFileSection(frmMain& window, QWidget* parent)
    : QWidget(parent),
      window_(window),
      import_(new QPushButton(QStringLiteral("导入历史数据..."), this)),
      export_(new QPushButton(QStringLiteral("导出历史数据..."), this)),
      buttonRow_(new QHBoxLayout),
      progress_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("HistoryFileSection"));
    import_->setObjectName(QStringLiteral("ImportHistoryButton"));
    auto* explanation = new QLabel(QString::fromUtf8(kExplanation), this);
    explanation->setWordWrap(true);
    export_->setObjectName(QStringLiteral("ExportHistoryButton"));
    buttonRow_->addWidget(import_);
    buttonRow_->addWidget(export_);
    buttonRow_->addStretch(1);
    // %v and %m are the bar's value and maximum, e.g. "已保存 120/800 期".
    progress_->setFormat(QStringLiteral("已保存 %v/%m 期"));
    progress_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(buttonRow_);
    layout->addWidget(progress_);
    layout->addStretch(1);
    connect(import_, &QPushButton::clicked, this, &HistoryFileSection::Import);
    connect(export_, &QPushButton::clicked, this, &HistoryFileSection::Export);
}

void HistoryFileSection::Import() {
    HistoryPage* history = window_.HistoryTab();
    if (!history) return;
    // The button stays off until ImportHistoryFile returns, so it cannot start a second import
    // during that call.
    import_->setEnabled(false);
    // The first callback runs with each progress report and sets maximum, then value; the second
    // hides the bar again.
    history->ImportHistoryFile(this, {[this](const StoreDrawsProgress& stored) {
                                          progress_->setMaximum(stored.total);
                                          progress_->setValue(stored.stored);
                                          progress_->show();
                                      },
                                      [this] { progress_->hide(); }});
    import_->setEnabled(true);
}

std::optional<std::filesystem::path> HistoryFileSection::AskForExportFile() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location is empty or is not a directory.
    if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
    QFileDialog dialog(this, QStringLiteral("导出历史数据..."),
                       folder + QStringLiteral("/开奖历史.csv"),
                       QStringLiteral("CSV 文件 (*.csv);;Excel 工作簿 (*.xlsx)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // A cancelled dialog or one with no selected file gives nullopt, and Export then does nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // QFile::encodeName gives the file name in the local 8-bit encoding used for the path.
    return std::filesystem::path(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
}

void HistoryFileSection::Export() {
    DataConnections& connections = window_.Connections();
    HistoryPage* history = window_.HistoryTab();
    if (!connections.main || !history) return;
    const std::optional<std::filesystem::path> target =
        chooseExportFile_ ? chooseExportFile_(this) : AskForExportFile();
    if (!target) return;
    // The file's suffix alone decides between CSV and workbook; any other suffix is reported and
    // nothing is written.
    const std::optional<HistoryFileFormat> format = HistoryFileFormatOf(*target);
    if (!format) {
        window_.DialogBoxes().ShowMessage(
            "“" + target->string() + "”不是CSV文件或Excel工作簿！文件名应以 .csv 或 .xlsx 结尾。",
            MessageIcon::Information);
        return;
    }
    export_->setEnabled(false);
    {
        WindowStep host(window_.EventLoopYield());
        LongStep step(*connections.main, window_.EventLoopYield(), host, window_.DialogBoxes(),
                      {kStepWaitsForWriteMessage, "导出历史数据失败：", true},
                      StatementPumping::ByTheStep);
        // When the step does not start, nothing is exported, but the button is still turned back
        // on below.
        if (step.Started()) {
            HistoryContext context = history->Context();
            HistoryDriver driver(context, window_.DialogBoxes());
            step.Attempt([&] {
                const HistoryExportDone done =
                    driver.Export(*target, *format, window_.EventLoopYield());
                // The success message appears only when the driver reports that the file was
                // written.
                if (done.written)
                    window_.DialogBoxes().ShowMessage(HistoryExportedMessage(done.draws, *target),
                                                      MessageIcon::Information);
            });
        }
    }
    // Reached after success, failure or a refused start, since the step's scope always ends before
    // this line.
    export_->setEnabled(true);
}

}  // namespace quorvex
