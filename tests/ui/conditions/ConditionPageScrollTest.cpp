/*
 * Checks that the condition page scrolls as one piece on a window shrunk to 1024 x 600. A wheel
 * notch over any of its child widgets, or over its bare background, moves the page's own scroll
 * bar until the last condition line is in view. The bar stands at the right edge beside both
 * columns. InView maps a widget's rectangle into page coordinates and turns true only when the
 * whole rectangle lies inside the page.
 */
#include <QScrollBar>
#include <QWheelEvent>

#include "ConditionPageDriver.h"

namespace quorvex::testing {
namespace {

class ConditionPageScrollTest : public ConditionPageTest {
  protected:
    // The page as a player's 1024 x 600 screen shows it.
    ConditionPage& SmallScreenPage() {
        page_->Open();
        page_->window().showNormal();
        page_->window().resize(1024, 600);
        // Showing and resizing are carried out through queued events, so the loop runs once before
        // any geometry is read.
        QApplication::processEvents();
        return page_->page();
    }

    static bool InView(const ConditionPage& page, const QWidget* widget) {
        // mapTo gives the widget's top-left corner in page coordinates, so a widget cut off at any
        // edge of the page fails contains().
        const QRect place(widget->mapTo(&page, QPoint(0, 0)), widget->size());
        return page.rect().contains(place);
    }

    // One notch of the wheel turned towards the player, with the pointer at a place of the
    // widget.
    static void TurnWheelDown(QWidget* over, QPoint at) {
        // An angle delta of 120 is one usual notch in eighths of a degree, and a negative y means
        // the wheel turned towards the user. The pixel delta is left empty, so only the angle
        // delta carries the turn.
        QWheelEvent notch(at, over->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers straight to the given widget, so a child under the pointer must pass
        // the turn on for the page to scroll.
        QApplication::sendEvent(over, &notch);
    }
};

TEST_F(ConditionPageScrollTest, TheWheelAnywhereOnThePageBringsTheLastConditionIntoView) {
    Start({});
    ConditionPage& page = SmallScreenPage();
    const QWidget* last = page_->list().Description(15);
    // Asserting that the line starts out of view keeps a passing loop from meaning nothing.
    ASSERT_FALSE(InView(page, last));

    struct Place {
        const char* name;
        QWidget* widget;
        QPoint at;
    };
    // Left of the pick frame the page itself is under the pointer.
    const QPoint room(page.Pick()->x() / 2, page.height() / 2);
    // Half way between the page's left edge and the pick frame no child is hit, so the notch goes
    // to the page itself.
    ASSERT_EQ(page.childAt(room), nullptr);
    const auto centre = [](const QWidget* widget) { return widget->rect().center(); };
    const Place places[] = {
        {"condition line", page_->list().Description(3), centre(page_->list().Description(3))},
        {"tick box", page_->list().CheckTiaoJian(9), centre(page_->list().CheckTiaoJian(9))},
        {"bound box", page_->range().LowerBox(), centre(page_->range().LowerBox())},
        {"tab", page_->editor().Tabs()->Tab(2), centre(page_->editor().Tabs()->Tab(2))},
        {"editor frame", &page_->editor(), QPoint(2, page_->editor().height() / 2)},
        {"number button", page_->pick().NumberButton(7), centre(page_->pick().NumberButton(7))},
        {"zone button", page_->zones().ZoneButton(20), centre(page_->zones().ZoneButton(20))},
        {"empty room", &page, room},
    };
    for (const Place& place : places) {
        // Back to the top for each place, so no place passes on the scrolling of the one before.
        page.ScrollBar()->setValue(0);
        // The cap of 30 notches makes a page that ignores the wheel fail instead of looping
        // forever.
        for (int notch = 0; notch < 30 && !InView(page, last); ++notch)
            TurnWheelDown(place.widget, place.at);
        EXPECT_TRUE(InView(page, last)) << place.name;
    }
}

TEST_F(ConditionPageScrollTest, TheScrollBarStandsAtThePagesRightEdgeBesideBothColumns) {
    Start({});
    ConditionPage& page = SmallScreenPage();
    const QScrollBar* bar = page.ScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // A QRect's right() is x + width - 1, so the bar's last pixel column must be the page's last
    // one.
    EXPECT_EQ(bar->geometry().right(), page.width() - 1);
    EXPECT_LT(page.Editor()->geometry().right(), bar->x());
    // Together with the line above: pick, then editor, then bar, from left to right.
    EXPECT_LT(page.Pick()->geometry().right(), page.Editor()->x());
}

}  // namespace
}  // namespace quorvex::testing
