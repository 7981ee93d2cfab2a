/*
 * Holds one SQL result in memory as a Qt table model. Load runs the statement and keeps the column
 * names and every row, converting each cell to a QVariant. It does this between beginResetModel
 * and endResetModel, so attached views drop their old indexes. data answers the display role from
 * the stored rows. It answers the colour, font and alignment roles from the column's
 * GridColumnStyle, looked up through Style.
 */
#include "ui/history/QueryTableModel.h"

#include <SQLiteCpp/Statement.h>

namespace quorvex {

QueryTableModel::QueryTableModel(QObject* parent) : QAbstractTableModel(parent) {
    // boldFont_ is the default font made bold, returned for FontRole whenever a column's style
    // asks for bold.
    boldFont_.setBold(true);
}

namespace {

QVariant ToVariant(const SQLite::Column& column) {
    if (column.isNull()) return {};
    // As text: the grid would show an integer in the desktop's number format, and an issue
    // such as 2006042 is no quantity to be written "2,006,042".
    if (column.isInteger()) return QString::number(column.getInt64());
    // Floats stay numeric QVariants; other non-null values become strings.
    if (column.isFloat()) return column.getDouble();
    return QString::fromStdString(column.getString());
}

}  // namespace

void QueryTableModel::Load(SQLite::Database& db, const std::string& sql) {
    beginResetModel();
    columns_.clear();
    rows_.clear();
    // If the statement fails partway, only the rows are dropped. Column names read before the
    // exception stay, so the headers can show over an empty grid.
    try {
        SQLite::Statement query(db, sql);
        const int count = query.getColumnCount();
        for (int c = 0; c < count; ++c) columns_ << QString::fromUtf8(query.getColumnName(c));
        while (query.executeStep()) {
            std::vector<QVariant> row;
            row.reserve(count);
            // Every stored row has exactly count cells, matching columns_, which data relies on
            // when it indexes rows_ without a bounds check.
            for (int c = 0; c < count; ++c) row.push_back(ToVariant(query.getColumn(c)));
            rows_.push_back(std::move(row));
        }
    } catch (const std::exception&) {
        rows_.clear();
    }
    endResetModel();
}

void QueryTableModel::Clear() {
    beginResetModel();
    columns_.clear();
    rows_.clear();
    endResetModel();
}

void QueryTableModel::SetStyles(std::vector<GridColumnStyle> styles) {
    styles_ = std::move(styles);
    // Only signals when there are cells; with no rows, index(rowCount() - 1, …) would not name a
    // cell. The signal makes views ask for the style roles again.
    if (!rows_.empty() && !columns_.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

const GridColumnStyle& QueryTableModel::Style(int column) const {
    // A column with no style, including every column when SetStyles was never called, gets the
    // default-constructed plain_.
    if (column < 0 || column >= static_cast<int>(styles_.size())) return plain_;
    return styles_[column];
}

int QueryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int QueryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const GridColumnStyle& style = Style(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return rows_[index.row()][index.column()];
        case Qt::BackgroundRole:
            return style.background ? QVariant(*style.background) : QVariant();
        case Qt::ForegroundRole:
            return style.foreground ? QVariant(*style.foreground) : QVariant();
        case Qt::FontRole:
            return style.bold ? QVariant(boldFont_) : QVariant();
        case Qt::TextAlignmentRole:
            return style.centred ? QVariant(Qt::AlignCenter)
                                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Only horizontal captions come from the query; row headers and sections past the last name
    // get no text.
    if (orientation == Qt::Horizontal)
        return section < columns_.size() ? QVariant(columns_[section]) : QVariant();
    return {};
}

}  // namespace quorvex
