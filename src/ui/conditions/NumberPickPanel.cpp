/*
 * Shows the window's PickPanel as the number frame and passes clicks on to the pick functions.
 * Number buttons call Toggle, the mode options set the PickPanel's mode, "全选" and "反选" call
 * PickAll and InvertPicks, and "清除" or a double click on either count calls Clear. After each of
 * these, ShowPick repaints every button from the PickPanel, rewrites the three counts and emits
 * PickShown. The constructor calls it once, so the frame opens showing the current pick.
 */
#include "ui/conditions/NumberPickPanel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

#include "pipeline/PickPanel.h"
#include "store/LatestIssue.h"
#include "ui/ClickLabel.h"
#include "ui/conditions/ColourSwatch.h"
#include "ui/conditions/FaceButton.h"
#include "ui/frmMain.h"

namespace quorvex {
namespace {

constexpr int kButtonsPerRow = 7;
constexpr std::array<const char*, 2> kModeCaptions{"选取号码", "选取胆码"};
// Index 0 belongs to the picked count and 1 to the banker count, matching the modes and swatches
// by index.
constexpr std::array<const char*, 2> kCountToolTips{
    "已选取的号码个数!双击这里可以清空选号,重新选取",
    "已设置的胆码个数!双击这里可以清空选号,重新选取"};

// Maps a PickPanel face to a button colour. Plain, and any value outside the switch, gives
// nullopt, the desktop's plain face.
std::optional<QColor> FaceColour(NumberFace face) {
    switch (face) {
        case NumberFace::Grey:
            return QColor(128, 128, 128);
        case NumberFace::Green:
            return QColor(0, 192, 0);
        case NumberFace::Red:
            return QColor(192, 0, 0);
        case NumberFace::Plain:
            break;
    }
    return std::nullopt;
}

// The minimum width fits three digits plus 8 pixels, so counts up to 999 do not widen the row.
ClickLabel* MakeCountLabel(const char* toolTip, QWidget* parent) {
    auto* label = new ClickLabel(parent);
    label->setToolTip(QString::fromUtf8(toolTip));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 8);
    return label;
}

}  // namespace

NumberPickPanel::NumberPickPanel(frmMain& window, QWidget* parent)
    : QGroupBox(QStringLiteral("第一步：选取号码"), parent),
      window_(window),
      pickedCount_(MakeCountLabel(kCountToolTips[0], this)),
      bankerCount_(MakeCountLabel(kCountToolTips[1], this)),
      ticketCount_(new QLabel(this)),
      analyse_(new QPushButton(QStringLiteral("分析..."), this)),
      pickAll_(new QPushButton(QStringLiteral("全选"), this)),
      clear_(new QPushButton(QStringLiteral("清除"), this)),
      invert_(new QPushButton(QStringLiteral("反选"), this)) {
    setObjectName(QStringLiteral("FramePick"));
    pickedCount_->setObjectName(QStringLiteral("LabelHaomaGesu"));
    bankerCount_->setObjectName(QStringLiteral("LabelDanManGesu"));
    ticketCount_->setObjectName(QStringLiteral("LabelCountZhuSu"));

    auto* numbers = new QGridLayout;
    numbers->setSpacing(3);
    buttons_ = AddNumberButtons(*numbers, kButtonsPerRow, QStringLiteral("NumberButton"), this,
                                [this](int n) { Toggle(n); });

    // Index 0 is picking in green and 1 is bankers in red, the same colours FaceColour gives the
    // Green and Red faces; only the banker swatch has a tooltip.
    const std::array<QColor, 2> modeColours{QColor(0, 192, 0), QColor(192, 0, 0)};
    const std::array<QString, 2> swatchTips{QString(), QStringLiteral("此颜色的号码为胆码")};
    const std::array<ClickLabel*, 2> counts{pickedCount_, bankerCount_};
    auto* modes = new QButtonGroup(this);
    auto* modeRow = new QHBoxLayout;
    // Each pass lays out one option, its swatch and its count on the row. The swatch clicks the
    // option, and a double click on the count clears the pick.
    for (int i = 0; i < 2; ++i) {
        modes_[i] = new QRadioButton(QString::fromUtf8(kModeCaptions[i]), this);
        modes_[i]->setObjectName(QStringLiteral("OptionNumberChose%1").arg(i));
        modes->addButton(modes_[i], i);
        swatches_[i] = MakeColourSwatch(modeColours[i], swatchTips[i], this);
        swatches_[i]->setObjectName(QStringLiteral("LabelNumberCOLOR%1").arg(i));
        connect(swatches_[i], &ClickLabel::clicked, modes_[i], &QRadioButton::click);
        modeRow->addWidget(modes_[i]);
        modeRow->addWidget(swatches_[i]);
        modeRow->addWidget(counts[i]);
        modeRow->addStretch();
        connect(counts[i], &ClickLabel::doubleClicked, this, &NumberPickPanel::Clear);
    }
    modes_[0]->setChecked(true);
    // Group id 0 sets Picked and any other id Banker, the mode later clicks apply. Mode 0 is
    // checked at start, but the PickPanel's mode changes only when an option is clicked.
    connect(modes, &QButtonGroup::idClicked, this, [this](int index) {
        window_.Pick().mode = index == 0 ? PickState::Picked : PickState::Banker;
    });

    QFont bold = ticketCount_->font();
    bold.setBold(true);
    ticketCount_->setFont(bold);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("已选号码的全部组合（未过滤、未缩水）："), this));
    countRow->addWidget(ticketCount_);
    countRow->addStretch();
    countRow->addWidget(analyse_);
    connect(analyse_, &QPushButton::clicked, this, &NumberPickPanel::AnalyseClicked);

    pickAll_->setObjectName(QStringLiteral("PickAllButton"));
    clear_->setObjectName(QStringLiteral("ClearPickButton"));
    invert_->setObjectName(QStringLiteral("InvertPickButton"));
    pickAll_->setToolTip(QStringLiteral("按当前的选取方式选取全部号码"));
    clear_->setToolTip(QStringLiteral("清空选号,重新选取"));
    invert_->setToolTip(QStringLiteral("已选的号码不选,未选的号码按当前的选取方式选取"));
    auto* actionRow = new QHBoxLayout;
    for (QPushButton* button : {pickAll_, clear_, invert_}) {
        // With autoDefault off, none of these buttons becomes the default button that Enter would
        // press.
        button->setAutoDefault(false);
        actionRow->addWidget(button);
    }
    actionRow->addStretch();
    // Both actions get the dialogs and the latest issue, as a single toggle does, and the frame
    // repaints afterwards.
    connect(pickAll_, &QPushButton::clicked, this, [this] {
        PickAll(window_.Pick(), window_.DialogBoxes(), LatestIssue());
        ShowPick();
    });
    connect(clear_, &QPushButton::clicked, this, &NumberPickPanel::Clear);
    connect(invert_, &QPushButton::clicked, this, [this] {
        InvertPicks(window_.Pick(), window_.DialogBoxes(), LatestIssue());
        ShowPick();
    });

    // Top to bottom: numbers, modes, actions, ticket count.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 6);
    column->addLayout(numbers);
    column->addLayout(modeRow);
    column->addLayout(actionRow);
    column->addLayout(countRow);
    ShowPick();
}

// Repaints all number buttons from ButtonFace and rewrites the picked, banker and ticket counts
// before emitting PickShown, so listeners see the counts already updated.
void NumberPickPanel::ShowPick() {
    const PickPanel& pick = window_.Pick();
    for (int n = kLowestNumber; n <= kHighestNumber; ++n)
        NumberButton(n)->SetFace(FaceColour(pick.ButtonFace(n)));
    pickedCount_->setText(QString::number(pick.PickedCount()));
    bankerCount_->setText(QString::number(pick.BankerCount()));
    ticketCount_->setText(QString::fromStdString(TicketCountCaption(pick.TicketCount())));
    emit PickShown();
}

// Returns the issue before the coming one, so coming issue 120 gives 119. Without a main
// connection, with a damaged history, or when reading throws, it stays 0.
IssueNo NumberPickPanel::LatestIssue() const {
    IssueNo latest = 0;
    try {
        if (window_.Connections().main) {
            const ComingIssue coming = ReadComingIssue(*window_.Connections().main);
            // A damaged history, which names no coming issue, warns like an unreadable one.
            if (!coming.damaged) latest = coming.next - 1;
        }
    } catch (const std::exception&) {
        // Only the warning's issue depends on it; an unreadable history names issue 1.
    }
    return latest;
}

// TogglePick gets the number, the dialogs and the latest issue, and the frame repaints whatever
// the result.
void NumberPickPanel::Toggle(int number) {
    TogglePick(window_.Pick(), number, window_.DialogBoxes(), LatestIssue());
    ShowPick();
}

// Empties the pick through ClearPicks without any question, then repaints.
void NumberPickPanel::Clear() {
    ClearPicks(window_.Pick());
    ShowPick();
}

}  // namespace quorvex
