/*
 * Shows a preview count that a worker pool works out. Each Recount raises the previous count's
 * stop flag, makes a fresh flag and a new generation, and queues the work. The result returns to
 * the window's thread through a queued call and is shown only if the generation has not moved on
 * since. Show and ShowUnreadable end the counting state and emit Counted.
 */
#include "ui/conditions/PreviewLine.h"

#include <QMetaObject>

#include <utility>

namespace quorvex {
namespace {

// The count uses both processor cores; one count at a time keeps the window responsive.
constexpr int kCountThreads = 2;

}  // namespace

PreviewLine::PreviewLine(QWidget* parent)
    : QLabel(parent), cancel_(std::make_shared<std::atomic<bool>>(false)) {
    setObjectName(QStringLiteral("PreviewLine"));
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setToolTip(QStringLiteral(
        "按现在的选号(含胆码)和勾选的条件,对下一期“初始化...”再“过滤缩水”(不缩水)后余下的注数;"
        "以及最近的开奖号码中通过全部勾选条件的期数"));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 160));
    setPalette(colours);
    // One worker: a newer count waits for the older, already flagged one to return.
    pool_.setMaxThreadCount(1);
}

PreviewLine::~PreviewLine() {
    cancel_->store(true);
    pool_.waitForDone();
}

void PreviewLine::Recount(PreviewInput input) {
    cancel_->store(true);
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    // E.g. a result of generation 3 that arrives after another Recount made it 4 is dropped.
    const unsigned generation = ++generation_;
    counting_ = true;
    setText(QStringLiteral("预览：正在计算……"));
    pool_.start([this, generation, cancel = cancel_, input = std::move(input)] {
        const std::optional<PreviewResult> result = ComputePreview(input, *cancel, kCountThreads);
        if (!result) return;
        // The window's thread shows it, unless a newer count has been asked for meanwhile.
        QMetaObject::invokeMethod(
            this,
            [this, generation, result = *result] {
                if (generation == generation_) Show(result);
            },
            Qt::QueuedConnection);
    });
}

void PreviewLine::ShowUnreadable() {
    cancel_->store(true);
    // Also drops a result already queued before the flag was seen.
    ++generation_;
    counting_ = false;
    setText(QStringLiteral("预览：无法读取条件设置"));
    emit Counted();
}

void PreviewLine::Show(const PreviewResult& result) {
    counting_ = false;
    setText(QStringLiteral("预览：过滤后余 %1 注；最近%2期开奖有 %3 期通过全部勾选的条件")
                .arg(result.tickets)
                .arg(result.drawCount)
                .arg(result.drawsPassed));
    emit Counted();
}

}  // namespace quorvex
