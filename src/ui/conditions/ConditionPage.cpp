/*
 * Lays out and drives the condition page. The pick and zone panels share a left column and the
 * editor sits beside them. A scroll bar appears when the page is too short, and every wheel turn
 * over the page or its children is routed to that bar. The bar's value shifts all three frames
 * upwards. Zone, pick, tick and range changes each recount the preview line. The page also runs
 * the number analysis, tracking nested runs so that AnalysisFinished fires once. It owns the
 * pointer to the probability overview, which is built on first use and reused while it lives.
 */
#include "ui/conditions/ConditionPage.h"

#include <QApplication>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <exception>

#include "analysis/AnalysisMessages.h"
#include "filters/CustomZoneCounts.h"
#include "pipeline/LowChanceFlags.h"
#include "store/LatestIssue.h"
#include "ui/PointScale.h"
#include "ui/conditions/ConditionEditor.h"
#include "ui/conditions/ConditionList.h"
#include "ui/conditions/ConditionMessages.h"
#include "ui/conditions/ConditionPageLayout.h"
#include "ui/conditions/CustomZonePanel.h"
#include "ui/conditions/NumberPickPanel.h"
#include "ui/conditions/PreviewLine.h"
#include "ui/conditions/SchemeBar.h"
#include "ui/frmMain.h"
#include "ui/history/HistoryPage.h"
#include "ui/overview/OverviewQueries.h"
#include "ui/overview/frmFenXi.h"

namespace quorvex {

ConditionPage::ConditionPage(frmMain& window, QWidget* parent)
    : QWidget(parent),
      window_(window),
      pick_(new NumberPickPanel(window, this)),
      zones_(new CustomZonePanel(window.Zones(), this)),
      editor_(new ConditionEditor(window, this)),
      scrollBar_(new QScrollBar(Qt::Vertical, this)),
      overviewQuery_(kOverviewStartQuery) {
    // Hidden until LayoutPage finds the panels taller than the page.
    scrollBar_->hide();
    // No control of the page takes the wheel for a value of its own, so over every one of them
    // the wheel scrolls the page.
    for (QWidget* control : findChildren<QWidget*>())
        if (control != scrollBar_) control->installEventFilter(this);
    // Every change of the bar's value, whether by wheel, drag or setValue, moves the columns.
    connect(scrollBar_, &QScrollBar::valueChanged, this, &ConditionPage::PlaceColumns);
    // Connected before the preview refresh at 558, so the zone counts are updated before the
    // preview is recounted.
    connect(zones_, &CustomZonePanel::ZonesChanged, this, &ConditionPage::RefreshCustomZoneState);
    connect(pick_, &NumberPickPanel::AnalyseClicked, this, &ConditionPage::OpenProbabilityOverview);
    connect(pick_, &NumberPickPanel::PickShown, this, &ConditionPage::RefreshPreview);
    connect(editor_, &ConditionEditor::RangeApplied, this, &ConditionPage::RefreshPreview);
    connect(editor_->List(), &ConditionList::TickChanged, this, &ConditionPage::RefreshPreview);
    connect(zones_, &CustomZonePanel::ZonesChanged, this, &ConditionPage::RefreshPreview);
    SchemeBar* schemes = editor_->Schemes();
    connect(schemes, &SchemeBar::SaveClicked, this, &ConditionPage::SaveNamedScheme);
    connect(schemes, &SchemeBar::LoadClicked, this, &ConditionPage::LoadNamedScheme);
    connect(schemes, &SchemeBar::DeleteClicked, this, &ConditionPage::DeleteNamedScheme);
}

ConditionPage::~ConditionPage() {
    // The overview's parent is the main window, not this page, so it is closed here explicitly.
    CloseOverview();
}

void ConditionPage::InitConditionPage() {
    zones_->PaintFromZones();
    RefreshCustomZoneState();
    editor_->DescribeAllConditions();
    RestoreSessionState();
    // Taken after the restore, so it records the state the page started with.
    startState_ = SessionState();
    ShowSchemeNames();
    RefreshPreview();
}

void ConditionPage::RefreshPreview() {
    if (!window_.Connections().main) return;
    // The preview counts against the last hundred draws.
    constexpr int kRecentDraws = 100;
    try {
        editor_->Preview()->Recount(ReadPreviewInput(
            *window_.Connections().main, window_.Pick().PickedNumbers(),
            window_.Pick().BankerNumbers(), window_.Filters(), window_.Zones(), kRecentDraws));
    } catch (const std::exception&) {
        // A read failure leaves a marker on the preview line instead of stale counts.
        editor_->Preview()->ShowUnreadable();
    }
}

void ConditionPage::RefreshCustomZoneState() {
    editor_->SetCustomZoneCounts(CountCustomZoneMembers(window_.Zones()));
}

void ConditionPage::EnterPage() {
    if (window_.PipelineBusy())
        window_.DialogBoxes().ShowMessage(kPipelineBusyOnConditionsMessage, MessageIcon::None);
    window_.HistoryTab()->ReloadHistoryGrid();
    // Target 0 asks for the coming issue; a thrown database error leaves EnterPage before any flag
    // is set.
    const AnalysisOutcome outcome = AnalyzeNumbers(0);
    // Flags from a table the analysis did not finish would mark numbers at random.
    if (outcome.result != AnalysisResult::Done) return;
    RefreshLowChanceFlags(*window_.Connections().main, window_.Pick());
    pick_->ShowPick();
}

AnalysisOutcome ConditionPage::AnalyzeNumbers(IssueNo target) {
    AnalysisContext context{*window_.Connections().main, window_.RecentDraws(),
                            window_.Lottery(),           window_.RecentCounts(),
                            window_.OmissionCounts(),    window_.EventLoopYield()};
    AnalysisOutcome outcome{AnalysisResult::AlreadyRunning, 0};
    // Saves the flag so that nested calls restore it; only the outermost call, whose saved flag is
    // false, emits AnalysisFinished.
    const bool nested = analysing_;
    analysing_ = true;
    try {
        outcome = quorvex::AnalyzeNumbers(context, target);
    } catch (...) {
        // On a throw the flag is restored and the signal still fires before rethrowing, so
        // listeners are never left waiting.
        analysing_ = nested;
        if (!analysing_) emit AnalysisFinished();
        throw;
    }
    analysing_ = nested;
    // Every page or button that analyses names the row that stops it.
    if (outcome.damagedIssue)
        window_.DialogBoxes().ShowMessage(DamagedIssueMessage(*outcome.damagedIssue),
                                          MessageIcon::Error);
    // A zero target leaves the last analysed issue and the overview's label as they were.
    if (outcome.target != 0) {
        analysedIssue_ = outcome.target;
        if (overview_) overview_->SetIssueLabel(analysedIssue_);
    }
    if (!analysing_) emit AnalysisFinished();
    return outcome;
}

void ConditionPage::OpenProbabilityOverview() {
    if (!window_.Connections().main) return;
    AnalysisOutcome outcome{AnalysisResult::AlreadyRunning, 0};
    try {
        outcome = AnalyzeNumbers(0);
    } catch (const std::exception&) {
        window_.DialogBoxes().ShowMessage(kAnalysisFailedMessage, MessageIcon::Error);
        return;
    }
    // A damaged history returns without a further message here.
    if (outcome.result == AnalysisResult::DamagedHistory) return;
    if (outcome.result == AnalysisResult::AlreadyRunning) {
        window_.DialogBoxes().ShowMessage(kAnalysisRunningMessage, MessageIcon::Information);
        return;
    }
    // Without a draw the scores are not computed; a grid of zeros would look like a rating.
    if (outcome.result == AnalysisResult::NoHistory) {
        window_.DialogBoxes().ShowMessage(kNoDrawsToAnalyseMessage, MessageIcon::Information);
        return;
    }

    // The overview is a QPointer, so it turns null once the overview is destroyed, and the next
    // click builds a new one.
    const bool opening = !overview_;
    if (opening) {
        // The page's query string goes to the overview, so an order chosen there is kept across
        // reopenings.
        overview_ = new frmFenXi(*window_.Connections().main, overviewQuery_, &window_);
        overview_->SetIssueLabel(analysedIssue_);
    }
    overview_->Requery();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The title bar comes on top of the window's own height.
    const int titleBar = overview_->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The grid's height is fitted between the editor's height and the screen height left after the
    // title bar.
    overview_->FitGridHeight(editor_->height(), screen.height() - titleBar);
    // Centred on the screen only when first built; a reopened overview keeps its place.
    if (opening) overview_->move(screen.center() - overview_->rect().center());
    overview_->show();
    overview_->raise();
}

frmFenXi* ConditionPage::Overview() const {
    return overview_;
}

void ConditionPage::CloseOverview() {
    if (overview_) overview_->close();
}

bool ConditionPage::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the wheel from the child; while the bar is hidden the event goes on as
    // usual.
    if (event->type() == QEvent::Wheel && scrollBar_->isVisible()) {
        // The bar turns the wheel's angle into steps as it does under the pointer.
        QApplication::sendEvent(scrollBar_, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ConditionPage::wheelEvent(QWheelEvent* event) {
    if (scrollBar_->isVisible())
        QApplication::sendEvent(scrollBar_, event);
    else
        QWidget::wheelEvent(event);
}

void ConditionPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutPage();
}

void ConditionPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The panels know their final sizes only once they have been styled for showing.
    LayoutPage();
}

void ConditionPage::LayoutPage() {
    const PointScale scale(*this);
    const QSize pickHint = pick_->sizeHint();
    const QSize zoneHint = zones_->sizeHint();
    // Both left frames take the wider width: a pick hint 300 wide and a zone hint 280 wide both
    // become 300.
    const QSize leftColumn(std::max(pickHint.width(), zoneHint.width()), 0);
    const ConditionPageGeometry g = LayoutConditionPage(
        {scale.ToPoints(size()), scale.ToPoints(pickHint.expandedTo(leftColumn)),
         scale.ToPoints(zoneHint.expandedTo(leftColumn)), scale.ToPoints(editor_->sizeHint()),
         scale.ToPoints(scrollBar_->sizeHint()).width()});
    pickPlace_ = scale.ToPixels(g.pickFrame);
    zonePlace_ = scale.ToPixels(g.zoneFrame);
    conditionsPlace_ = scale.ToPixels(g.conditionsFrame);
    scrollBar_->setGeometry(scale.ToPixels(g.scrollBar));
    // The range comes back in points and is turned into pixels at the vertical DPI: 150 points at
    // 96 DPI give 200 pixels.
    const int range = g.scrollBarShown ? qRound(g.scrollRange * logicalDpiY() / 72.0) : 0;
    scrollBar_->setRange(0, range);
    // One page step is the page's own height in pixels, and one single step is a line of the pick
    // panel's font.
    scrollBar_->setPageStep(height());
    scrollBar_->setSingleStep(pick_->fontMetrics().height());
    scrollBar_->setVisible(g.scrollBarShown);
    // Each layout goes back to the top, since a range computed for the old size no longer fits the
    // value.
    scrollBar_->setValue(0);
    PlaceColumns();
}

void ConditionPage::PlaceColumns() {
    // Every frame is shifted up by the scroll value from its unscrolled place, so a value of 40
    // raises all three by 40 pixels.
    const QPoint up(0, -scrollBar_->value());
    pick_->setGeometry(pickPlace_.translated(up));
    // The zone frame keeps its gap under the pick frame wherever the column is.
    zones_->setGeometry(zonePlace_.translated(up));
    editor_->setGeometry(conditionsPlace_.translated(up));
}

}  // namespace quorvex
