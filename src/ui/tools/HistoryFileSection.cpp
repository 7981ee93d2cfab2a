#include "ui/tools/HistoryFileSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/frmMain.h"
#include "ui/history/HistoryPage.h"

namespace quorvex {

namespace {

constexpr const char* kExplanation =
    "从文件导入整个开奖历史：每行一期的表格(期号、7个基本号码、特别号,以逗号、分号、"
    "制表符、空格或中文逗号分隔,可有标题行),或与自动更新相同格式的开奖公告文本。"
    "每行按手工录入的规则检查,有误的行跳过并列出原因;导入前先显示新增、修改和相同的期数。";

}  // namespace

HistoryFileSection::HistoryFileSection(frmMain& window, QWidget* parent)
    : QWidget(parent),
      window_(window),
      import_(new QPushButton(QStringLiteral("导入历史数据..."), this)),
      buttonRow_(new QHBoxLayout),
      progress_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("HistoryFileSection"));
    import_->setObjectName(QStringLiteral("ImportHistoryButton"));
    auto* explanation = new QLabel(QString::fromUtf8(kExplanation), this);
    explanation->setWordWrap(true);
    buttonRow_->addWidget(import_);
    buttonRow_->addStretch(1);
    progress_->setFormat(QStringLiteral("已保存 %v/%m 期"));
    progress_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(buttonRow_);
    layout->addWidget(progress_);
    layout->addStretch(1);
    connect(import_, &QPushButton::clicked, this, &HistoryFileSection::Import);
}

void HistoryFileSection::Import() {
    HistoryPage* history = window_.historyPage();
    if (!history) return;
    import_->setEnabled(false);
    history->ImportHistoryFile(this, {[this](const StoreDrawsProgress& stored) {
                                          progress_->setMaximum(stored.total);
                                          progress_->setValue(stored.stored);
                                          progress_->show();
                                      },
                                      [this] { progress_->hide(); }});
    import_->setEnabled(true);
}

}  // namespace quorvex
