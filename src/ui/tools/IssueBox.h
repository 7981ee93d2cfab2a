#pragma once

#include <QLineEdit>

#include <optional>

#include "model/Numbers.h"
#include "seams/Dialogs.h"
#include "store/LatestIssue.h"

namespace quorvex {

// The issue typed into a tool's issue box; otherwise the player is told `fault` and the box
// is selected for the number to be typed again.
inline std::optional<IssueNo> ReadIssueBox(QLineEdit& box, Dialogs& dialogs, const char* fault) {
    bool number = false;
    const qlonglong issue = box.text().trimmed().toLongLong(&number);
    if (number && issue >= 1 && issue <= kHighestIssue) return static_cast<IssueNo>(issue);
    dialogs.ShowMessage(fault, MessageIcon::Information);
    box.setFocus();
    box.selectAll();
    return std::nullopt;
}

}  // namespace quorvex
