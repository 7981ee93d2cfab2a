#include "ui/tickets/TicketGridModel.h"

#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <QColor>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>
#include <tuple>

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

TicketGridModel::TicketGridModel(Source source, QObject* parent)
    : QAbstractTableModel(parent), source_(std::move(source)) {}

void TicketGridModel::Refresh(bool emptyView, Yield* yield) {
    // The window served during a read could ask for another: the read in hand shows the
    // table as the later request would.
    if (refreshing_) return;
    refreshing_ = true;
    NoYield noYield;
    QStringList columns;
    std::vector<std::int32_t> ids;
    if (SQLite::Database* db = source_()) {
        try {
            const SQLite::Statement view(*db, emptyView ? kEmptyTicketView : kAllTicketsView);
            for (int c = 0; c < view.getColumnCount(); ++c)
                columns << QString::fromUtf8(view.getColumnName(c));
            ids = ReadOrder(*db, emptyView, yield ? *yield : noYield);
        } catch (const std::exception&) {
            ids.clear();
        }
    }
    beginResetModel();
    columns_ = columns;
    ids_ = std::move(ids);
    pages_.clear();
    endResetModel();
    refreshing_ = false;
}

std::vector<std::int32_t> TicketGridModel::ReadOrder(SQLite::Database& db, bool emptyView,
                                                     Yield& yield) {
    std::vector<std::int32_t> ids;
    if (emptyView) {
        SQLite::Statement none(db, kEmptyTicketOrder);
        while (none.executeStep()) ids.push_back(none.getColumn(0).getInt());
        return ids;
    }
    // The store returns the rows by ID, which is nearly always the display order already:
    // checking that while reading costs one pass, where sorting millions of rows in the
    // store would cost several seconds. The pass goes through the plain sqlite3 interface,
    // which reads a full pick in a third of the time the wrapper's column objects take.
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.getHandle(), kTicketOrderKeys, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        throw SQLite::Exception(db.getHandle(), sqlite3_errcode(db.getHandle()));
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> rows(raw, sqlite3_finalize);
    const auto key = [&rows] {
        const auto value = [&rows](int c) {
            return sqlite3_column_type(rows.get(), c) == SQLITE_NULL
                       ? std::numeric_limits<std::int32_t>::min()  // NULL sorts first
                       : sqlite3_column_int(rows.get(), c);
        };
        // 总期数, 序号, ID
        return std::tuple<std::int32_t, std::int32_t, std::int32_t>(
            value(1), value(2), sqlite3_column_int(rows.get(), 0));
    };
    using Key3 = decltype(key());
    Key3 previous{std::numeric_limits<std::int32_t>::min(),
                  std::numeric_limits<std::int32_t>::min(), 0};
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const Key3 next = key();
        if (next < previous) break;  // out of order: every row is read again below, with its key
        previous = next;
        ids.push_back(std::get<2>(next));
        yield.Pump();
    }
    if (step == SQLITE_DONE) return ids;
    if (step != SQLITE_ROW) throw SQLite::Exception(db.getHandle(), step);

    std::vector<Key3> keys;
    keys.reserve(ids.size());
    sqlite3_reset(rows.get());
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        keys.push_back(key());
        yield.Pump();
    }
    if (step != SQLITE_DONE) throw SQLite::Exception(db.getHandle(), step);
    std::sort(keys.begin(), keys.end());
    ids.clear();
    for (const Key3& k : keys) ids.push_back(std::get<2>(k));
    return ids;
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
    emptyPage_.rows.assign(kPageRows, Row(columns_.size()));
    if (!repaintPending_) {
        repaintPending_ = true;
        // Not at once: the next turn of the window may still find the statement paused.
        auto* model = const_cast<TicketGridModel*>(this);
        QTimer::singleShot(100, model, [model] {
            model->repaintPending_ = false;
            if (model->rowCount() > 0)
                emit model->dataChanged(model->index(0, 0),
                                        model->index(model->rowCount() - 1, model->columnCount() - 1));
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
