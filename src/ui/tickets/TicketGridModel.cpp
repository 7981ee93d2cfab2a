#include "ui/tickets/TicketGridModel.h"

#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <QColor>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

#include "store/StatementPump.h"
#include "ui/tickets/TicketGridQueries.h"

namespace quorvex {
namespace {

const QColor kLightYellow(255, 255, 192);

// 序号, 总期数, 基本号中 and 特别号中 stand out from the seven numbers.
bool IsShaded(int column) {
    return column == 0 || column == 1 || column == 9 || column == 10;
}

QVariant Cell(const SQLite::Column& column) {
    if (column.isNull()) return {};
    // As text: an issue such as 2006042 is no quantity to be written "2,006,042".
    if (column.isInteger()) return QString::number(column.getInt64());
    return QString::fromStdString(column.getString());
}

}  // namespace

TicketGridModel::TicketGridModel(Source source, QObject* parent, std::int64_t rowsAtOnce)
    : QAbstractTableModel(parent), source_(std::move(source)), rowsAtOnce_(rowsAtOnce) {
    readOn_.setInterval(0);
    connect(&readOn_, &QTimer::timeout, this, &TicketGridModel::ReadOnABit);
}

void TicketGridModel::Refresh(bool emptyView) {
    CancelRefresh();
    QStringList columns;
    SQLite::Database* db = source_();
    if (db == nullptr) return ApplyOrder(columns, {});
    try {
        const SQLite::Statement view(*db, emptyView ? kEmptyTicketView : kAllTicketsView);
        for (int c = 0; c < view.getColumnCount(); ++c)
            columns << QString::fromUtf8(view.getColumnName(c));
        if (emptyView) {
            SQLite::Statement none(*db, kEmptyTicketOrder);
            std::vector<std::int32_t> ids;
            while (none.executeStep()) ids.push_back(none.getColumn(0).getInt());
            return ApplyOrder(columns, std::move(ids));
        }
        auto reader = std::make_unique<TicketOrderReader>(*db);
        if (reader->Read(rowsAtOnce_)) return ApplyOrder(columns, reader->TakeOrder());
        reader_ = std::move(reader);
        readerColumns_ = columns;
        readOn_.start();
    } catch (const std::exception&) {
        ApplyOrder(columns, {});
    }
}

void TicketGridModel::ReadOnABit() {
    SQLite::Database* db = source_();
    if (db == nullptr) return Refresh(false);  // the connection went: nothing to read
    // A statement paused for the window holds the connection: read on at a later turn.
    if (StatementPump::Pausing(*db)) return;
    try {
        if (!reader_->Read(rowsAtOnce_)) return;
        std::vector<std::int32_t> ids = reader_->TakeOrder();
        const QStringList columns = readerColumns_;
        CancelRefresh();
        ApplyOrder(columns, std::move(ids));
    } catch (const std::exception&) {
        const QStringList columns = readerColumns_;
        CancelRefresh();
        ApplyOrder(columns, {});
    }
}

void TicketGridModel::FinishRefresh(Yield& yield) {
    // Read on a slice at a time through the same path the timer takes.
    while (reader_) {
        ReadOnABit();
        yield.Pump();
    }
}

void TicketGridModel::CancelRefresh() {
    readOn_.stop();
    reader_.reset();
    readerColumns_.clear();
}

void TicketGridModel::ApplyOrder(QStringList columns, std::vector<std::int32_t> ids) {
    beginResetModel();
    columns_ = std::move(columns);
    ids_ = std::move(ids);
    pages_.clear();
    endResetModel();
    emit OrderChanged();
}

const TicketGridModel::Page& TicketGridModel::PageOf(int row) const {
    const int number = row / kPageRows;
    const auto found = std::find_if(pages_.begin(), pages_.end(),
                                    [number](const Page& page) { return page.number == number; });
    if (found != pages_.end()) {
        pages_.splice(pages_.begin(), pages_, found);
    } else if (const SQLite::Database* db = source_(); db && StatementPump::Pausing(*db)) {
        return RowsLater();
    } else {
        pages_.push_front(FetchPage(number));
        if (pages_.size() > kCachedPages) pages_.pop_back();
    }
    return pages_.front();
}

TicketGridModel::Page TicketGridModel::FetchPage(int number) const {
    Page page{number, {}};
    const int first = number * kPageRows;
    const int last = std::min<int>(first + kPageRows, static_cast<int>(ids_.size()));
    page.rows.assign(last - first, Row(columns_.size()));
    SQLite::Database* db = source_();
    if (db == nullptr) return page;
    // A row deleted since the refresh shows empty cells until the next one.
    try {
        SQLite::Statement cells(*db, kTicketCellsById);
        for (int r = first; r < last; ++r) {
            cells.bind(1, ids_[r]);
            if (cells.executeStep()) {
                Row& row = page.rows[r - first];
                for (int c = 0; c < static_cast<int>(row.size()); ++c)
                    row[c] = Cell(cells.getColumn(c));
            }
            cells.reset();
        }
    } catch (const std::exception&) {
    }
    return page;
}

const TicketGridModel::Page& TicketGridModel::RowsLater() const {
    if (emptyPage_.rows.size() != kPageRows ||
        static_cast<qsizetype>(emptyPage_.rows.front().size()) != columns_.size())
        emptyPage_.rows.assign(kPageRows, Row(columns_.size()));
    if (!repaintPending_) {
        repaintPending_ = true;
        // Not at once: the next turn of the window may still find the statement paused.
        auto* model = const_cast<TicketGridModel*>(this);
        QTimer::singleShot(100, model, [model] {
            model->repaintPending_ = false;
            if (model->rowCount() > 0)
                emit model->dataChanged(model->index(0, 0), model->index(model->rowCount() - 1,
                                                                         model->columnCount() - 1));
        });
    }
    return emptyPage_;
}

int TicketGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ids_.size());
}

int TicketGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TicketGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return PageOf(index.row()).rows[index.row() % kPageRows][index.column()];
        case Qt::BackgroundRole:
            return IsShaded(index.column()) ? QVariant(kLightYellow) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant(Qt::AlignCenter);
        default:
            return {};
    }
}

QVariant TicketGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section >= columns_.size()) return {};
    if (role == Qt::DisplayRole) return columns_[section];
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
    return {};
}

}  // namespace quorvex
