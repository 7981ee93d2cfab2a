/*
 * Builds the condition frame and routes its parts. The tab strip picks which face of the stack
 * shows: the wheel options for the wheel tab, or the range editor for a condition. Ticks and wheel
 * choices are written into the window's filter settings as they happen. Applying a range stores it
 * through a long database step and then refreshes that condition's description line. Tab choices
 * and applied ranges both read the tab strip's current selection, so the range editor always acts
 * on the condition whose tab is chosen.
 */
#include "ui/conditions/ConditionEditor.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <string>

#include "filters/RangeEntry.h"
#include "store/LongStep.h"
#include "ui/ClickLabel.h"
#include "ui/WindowStep.h"
#include "ui/conditions/BoundBox.h"
#include "ui/conditions/ConditionList.h"
#include "ui/conditions/ConditionMessages.h"
#include "ui/conditions/ConditionTabStrip.h"
#include "ui/conditions/PreviewLine.h"
#include "ui/conditions/RangeEditor.h"
#include "ui/conditions/SchemeBar.h"
#include "ui/conditions/WheelOptions.h"
#include "ui/frmMain.h"

namespace quorvex {
namespace {

// The custom zone conditions start here: zone 1 is condition 13, zone 2 is condition 14, and so
// on.
constexpr int kFirstCustomZoneCondition = 13;

}  // namespace

ConditionEditor::ConditionEditor(frmMain& window, QWidget* parent)
    : QGroupBox(QStringLiteral("第二步：过滤缩水设置条件"), parent),
      window_(window),
      tabs_(new ConditionTabStrip(this)),
      faces_(new QStackedWidget(this)),
      range_(new RangeEditor(faces_)),
      wheel_(new WheelOptions(window.Filters().wheel, faces_)),
      list_(new ConditionList(this)),
      preview_(new PreviewLine(this)),
      schemes_(new SchemeBar(this)) {
    setObjectName(QStringLiteral("FrameConditions"));
    // The range face is added first, so it is the face shown until the wheel tab is chosen.
    faces_->addWidget(range_);
    faces_->addWidget(wheel_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(6);
    column->addWidget(tabs_);
    column->addWidget(faces_);
    column->addWidget(list_);
    column->addWidget(preview_);
    column->addWidget(schemes_);

    connect(tabs_, &ConditionTabStrip::TabClicked, this, &ConditionEditor::ChooseTab);
    connect(range_, &RangeEditor::ApplyClicked, this, &ConditionEditor::ApplyRange);
    // No copy is kept here; the filter settings hold the only wheel choice.
    connect(wheel_, &WheelOptions::Chosen, this,
            [this](WheelOption option) { window_.Filters().wheel = option; });
    connect(list_, &ConditionList::TickChanged, this,
            [this](int n, bool ticked) { window_.Filters().SetTicked(n, ticked); });
    connect(list_, &ConditionList::DescriptionClicked, this, &ConditionEditor::ShowDescription);
}

bool ConditionEditor::ShowsWheelFace() const {
    return faces_->currentWidget() == wheel_;
}

void ConditionEditor::DescribeAllConditions() {
    for (int n = 1; n <= kConditionCount; ++n) Describe(n);
}

void ConditionEditor::Describe(int n) {
    // Reads the stored setting from the main connection, so descriptions show what the database
    // holds, not what the bound boxes show.
    list_->SetDescription(
        n, QString::fromStdString(DescribeCondition(*window_.Connections().main, n)));
}

void ConditionEditor::SetCustomZoneCounts(const CustomZoneCounts& counts) {
    zoneCounts_ = counts;
    // A zone with no members gets its line disabled and unticked; any member enables and ticks it.
    for (int zone = 1; zone <= kCustomZoneCount; ++zone)
        list_->SetAvailable(kFirstCustomZoneCondition + zone - 1, counts.Members(zone) > 0);
}

void ConditionEditor::ShowTicksAndWheel(const std::array<bool, kConditionCount>& ticked,
                                        WheelOption wheel) {
    for (int n = 1; n <= kConditionCount; ++n) {
        QCheckBox* box = list_->CheckTiaoJian(n);
        // A disabled line keeps the unticked state that SetAvailable gave it, whatever the stored
        // tick says.
        if (box->isEnabled()) box->setChecked(ticked[n - 1]);
    }
    wheel_->Option(wheel)->setChecked(true);
}

void ConditionEditor::ShowAllowedBounds(
    const std::array<std::vector<int>, kConditionCount>& allowed) {
    const int n = tabs_->Selected();
    // The wheel tab or any other non-condition selection has no bound boxes to fill.
    if (!ConditionCatalogue::IsCondition(n)) return;
    const std::vector<int>& values = allowed[n - 1];
    // The values are ascending, so the front is the lowest and the back is the highest: {3, 5, 9}
    // shows 3 and 9.
    if (values.empty())
        range_->ShowCondition(n);
    else
        range_->ShowBounds(values.front(), values.back());
}

void ConditionEditor::ChooseTab(int n) {
    if (n == kWheelTab) {
        faces_->setCurrentWidget(wheel_);
        return;
    }
    if (!ConditionCatalogue::IsCondition(n)) return;
    faces_->setCurrentWidget(range_);
    range_->ShowCondition(n);
    // For fixed conditions the zone comes out at zero or below (condition 12 gives 0), so only
    // custom zone tabs can warn.
    const int zone = n - kFirstCustomZoneCondition + 1;
    if (zone >= 1 && zoneCounts_.Members(zone) == 0) {
        window_.DialogBoxes().ShowMessage(
            std::string(ConditionCatalogue::Entry(n).tabCaption) + kEmptyCustomZoneSuffix,
            MessageIcon::None);
    }
}

void ConditionEditor::ApplyRange(RangeMode mode) {
    const int n = tabs_->Selected();
    // Without a condition tab or an open main database nothing is stored and no message shows.
    if (!ConditionCatalogue::IsCondition(n) || !window_.Connections().main) return;
    SQLite::Database& db = *window_.Connections().main;
    WindowStep host(window_.EventLoopYield());
    const LongStep step(db, window_.EventLoopYield(), host, window_.DialogBoxes(),
                        {.refusal = kWriteInProgressMessage}, StatementPumping::ByTheStep);
    // When the long step does not start, its refusal message is the only feedback and the range is
    // left untouched.
    if (!step.Started()) return;
    // The box texts are passed exactly as typed; parsing and the range check happen in
    // ApplyTypedRange.
    const RangeOutcome outcome =
        ApplyTypedRange(db, n, range_->LowerBox()->text().toStdString(),
                        range_->UpperBox()->text().toStdString(), mode, window_.EventLoopYield());
    const bool applied = outcome == RangeOutcome::Applied;
    if (applied) {
        emit RangeApplied();
        // A failing description read must not hide the outcome message, which follows either way.
        try {
            Describe(n);
        } catch (const std::exception&) {
            // The setting is stored; the line catches up at the next change or start.
        }
    }
    window_.DialogBoxes().ShowMessage(RangeOutcomeMessage(mode, applied), MessageIcon::Information);
}

void ConditionEditor::ShowDescription(int n) {
    const QString text = list_->Description(n)->text();
    // An empty description line is shown as the no-setting text after the condition's tick
    // caption.
    const std::string shown = text.isEmpty() ? std::string(kNoSettingText) : text.toStdString();
    window_.DialogBoxes().ShowMessage(ConditionCatalogue::Entry(n).tickCaption + shown,
                                      MessageIcon::None);
}

}  // namespace quorvex
