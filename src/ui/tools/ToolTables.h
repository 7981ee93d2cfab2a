#pragma once

#include <QColor>
#include <QHeaderView>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>

#include "model/Numbers.h"

namespace quorvex {

// The tables of the tools: read-only, whole rows selected, no row header, rows one line high.
inline QTableWidget* NewToolTable(const QStringList& headers, QWidget* parent) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    return table;
}

// The columns take the width of their contents, the last one the rest of the table.
inline void StretchLastColumn(QTableWidget* table) {
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(table->columnCount() - 1, QHeaderView::Stretch);
}

// The table shows every column without a horizontal scroll bar.
inline void FitTableWidth(QTableWidget* table) {
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < table->columnCount(); ++column)
        width += table->columnWidth(column);
    table->setFixedWidth(width);
}

inline QTableWidgetItem* ToolCell(const QString& text, bool greyed = false) {
    auto* item = new QTableWidgetItem(text);
    if (greyed) item->setForeground(QColor(128, 128, 128));
    return item;
}

// Numbers as the tools list them, a ticket's or a pick's: "01 04 07 10 13 16 20".
template <typename Numbers>
QString NumbersText(const Numbers& numbers) {
    QStringList texts;
    for (int number : numbers) texts << QString::fromStdString(TwoDigits(number));
    return texts.join(QLatin1Char(' '));
}

}  // namespace quorvex
