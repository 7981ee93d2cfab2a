/*
 * Builds the fifteen condition lines as a two-column grid of tick boxes and description labels.
 * Each box's toggle enables or disables its description and reports the new tick state. Each
 * description click reports the line's number. The lines from the first custom zone condition
 * onward start disabled until SetAvailable decides them.
 */
#include "ui/conditions/ConditionList.h"

#include <QCheckBox>
#include <QGridLayout>

#include "ui/ClickLabel.h"

namespace quorvex {
namespace {

// The custom zone lines start disabled; the zone panel decides them at start-up.
constexpr int kFirstCustomZoneCondition = 13;

}  // namespace

ConditionList::ConditionList(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(1, 1);
    for (int n = 1; n <= kConditionCount; ++n) {
        auto* box =
            new QCheckBox(QString::fromUtf8(ConditionCatalogue::Entry(n).tickCaption), this);
        // Each box gets a numbered object name, from CheckTiaoJian1 upwards.
        box->setObjectName(QStringLiteral("CheckTiaoJian%1").arg(n));
        // Every line starts ticked, set before the toggle connection exists, so no TickChanged is
        // sent here.
        box->setChecked(true);
        auto* description = new ClickLabel(this);
        description->setCursor(Qt::PointingHandCursor);
        description->setTextFormat(Qt::PlainText);
        // An ignored horizontal size keeps a long description from widening the grid; the text is
        // cut off instead.
        description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Red while enabled, grey while its condition is left out.
        QPalette colours = description->palette();
        colours.setColor(QPalette::Active, QPalette::WindowText, QColor(255, 0, 0));
        colours.setColor(QPalette::Inactive, QPalette::WindowText, QColor(255, 0, 0));
        colours.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
        description->setPalette(colours);
        grid->addWidget(box, n - 1, 0);
        grid->addWidget(description, n - 1, 1);
        boxes_[n - 1] = box;
        descriptions_[n - 1] = description;

        // Keeps the description's enabled state equal to the tick, and so controls whether it can
        // be clicked.
        connect(box, &QCheckBox::toggled, this, [this, n](bool ticked) {
            Description(n)->setEnabled(ticked);
            emit TickChanged(n, ticked);
        });
        connect(description, &ClickLabel::clicked, this, [this, n] { emit DescriptionClicked(n); });
        if (n >= kFirstCustomZoneCondition) {
            box->setEnabled(false);
            description->setEnabled(false);
        }
    }
}

void ConditionList::SetDescription(int n, const QString& text) {
    Description(n)->setText(text);
    Description(n)->setToolTip(text);
}

void ConditionList::SetAvailable(int n, bool available) {
    CheckTiaoJian(n)->setEnabled(available);
    // Ticking or unticking here fires the toggle handler, which sends TickChanged just as a click
    // by the player would.
    CheckTiaoJian(n)->setChecked(available);
    Description(n)->setEnabled(available);
}

}  // namespace quorvex
