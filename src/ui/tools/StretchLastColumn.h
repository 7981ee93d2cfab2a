#pragma once

#include <QHeaderView>
#include <QTableWidget>

namespace quorvex {

// The columns take the width of their contents, the last one the rest of the table.
inline void StretchLastColumn(QTableWidget* table) {
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(table->columnCount() - 1, QHeaderView::Stretch);
}

}  // namespace quorvex
