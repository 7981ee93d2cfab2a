#pragma once

#include <QFrame>
#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace quorvex {

// Fills a tool section with its content inside a scroll area, so a small window scrolls the
// section rather than squeezing its tables and charts over one another.
inline void FillWithScrolling(QWidget* section, QWidget* content, const QString& scrollName) {
    auto* scroll = new QScrollArea(section);
    scroll->setObjectName(scrollName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* fill = new QVBoxLayout(section);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);
}

}  // namespace quorvex
