/*
 * Builds one style per column of a query result, each starting at GridColumnStyle's defaults.
 * Record mode addresses some columns by position (0, 8, 9 to 16, 17 to 24) and others by name.
 * Chart mode addresses columns only by name. Named and the position lookup both return null for a
 * column that is absent, so a short or renamed result simply goes unstyled.
 */
#include "ui/history/HistoryGridStyles.h"

#include "model/Numbers.h"

namespace quorvex {

using namespace grid_colours;

namespace {

constexpr double kIssueColumnWidth = 40;
constexpr double kSpecialColumnWidth = 19;
// Seven digits; the point width above fits them only in the narrow font it was chosen for.
const QString kWidestIssue = QStringLiteral("0000000");

GridColumnStyle* Named(std::vector<GridColumnStyle>& styles, const QStringList& columns,
                       const QString& name) {
    // indexOf gives -1 for a missing name and the first match if a name repeats.
    const auto at = columns.indexOf(name);
    return at < 0 ? nullptr : &styles[at];
}

// Four bands of nine: 1 to 9 red, 10 to 18 green, 19 to 27 orange, above 27 blue; for example, 19
// is orange.
const QColor& ZoneColour(int number) {
    if (number <= 9) return kLightRed;
    if (number <= 18) return kLightGreen;
    if (number <= 27) return kLightOrange;
    return kLightBlue;
}

}  // namespace

std::vector<GridColumnStyle> RecordModeStyles(const QStringList& columns) {
    std::vector<GridColumnStyle> styles(columns.size());
    const int count = static_cast<int>(styles.size());
    // Guards positional styling; with a five-column result, column 8 and every later position
    // yield null.
    auto at = [&](int column) -> GridColumnStyle* {
        return column < count ? &styles[column] : nullptr;
    };

    // Hidden by name, so it is hidden wherever the query puts it.
    if (auto* done = Named(styles, columns, "已完成")) done->hidden = true;
    if (auto* issue = at(0)) {
        issue->widthPoints = kIssueColumnWidth;
        issue->widestText = kWidestIssue;
        issue->background = kLightYellow;
        issue->centred = true;
    }
    if (auto* special = at(8)) special->centred = true;
    for (int c = 9; c <= 16; ++c)
        if (auto* statistic = at(c)) {
            statistic->background = kLightYellow;
            statistic->centred = true;
        }
    for (int c = 17; c <= 24; ++c)
        if (auto* zone = at(c)) zone->centred = true;

    const std::pair<const char*, QColor> zones[] = {
        {"区间A", kLightRed},
        {"区间B", kLightGreen},
        {"区间C", kLightOrange},
        {"区间D", kLightBlue},
        {"自定义区间I", kLightYellow},
        {"自定义区间II", kLightYellow},
        {"自定义区间III", kLightYellow},
    };
    // Runs after the positional loops, so a named zone column inside 9 to 16 takes its zone colour
    // over the yellow set there.
    for (const auto& [name, colour] : zones)
        if (auto* zone = Named(styles, columns, name)) zone->background = colour;
    return styles;
}

std::vector<GridColumnStyle> ChartModeStyles(const QStringList& columns) {
    std::vector<GridColumnStyle> styles(columns.size());
    for (const char* name : {"ID", "已完成"})
        if (auto* hidden = Named(styles, columns, name)) hidden->hidden = true;
    // Found by name, because hidden columns such as ID may come before it.
    if (auto* issue = Named(styles, columns, "总期数")) {
        issue->widthPoints = kIssueColumnWidth;
        issue->widestText = kWidestIssue;
    }

    // Styles two columns per number: the one named TwoDigits(n), and that same name followed by T,
    // which holds the special number.
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        const QString number = QString::fromStdString(TwoDigits(n));
        if (auto* special = Named(styles, columns, number + "T")) {
            special->widthPoints = kSpecialColumnWidth;
            special->background = kLightYellow;
            special->foreground = kRed;
            special->bold = true;
        }
        if (auto* basic = Named(styles, columns, number)) {
            basic->foreground = kBlue;
            basic->bold = true;
            basic->background = ZoneColour(n);
        }
    }
    return styles;
}

}  // namespace quorvex
