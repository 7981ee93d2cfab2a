/*
 * A lazy table model over the tickets. Refresh takes the column names from the view statement and
 * the row order as ticket IDs: at once, or in slices on a zero-interval timer while a
 * TicketOrderReader is pending. ApplyOrder swaps in the new order, adds 奖级, clears every cache and
 * emits OrderChanged. data() loads pages of 128 rows by ID into a most-recently-used list of 16
 * pages, and marks each row's matches against its issue's draw, which is cached per issue. While
 * StatementPump reports the connection paused, no page is fetched: blank rows are shown and a
 * repaint is scheduled.
 */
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
const QColor kBasicHit(255, 150, 150);
const QColor kSpecialHit(140, 190, 255);
const QColor kPrizeText(192, 0, 0);
const QString kPrizeColumnName = QStringLiteral("奖级");

// Positions in the column list shared by kAllTicketsView and kTicketCellsById.
constexpr int kIssueColumn = 1;
constexpr int kBasicHitsColumn = 9;
constexpr int kSpecialHitsColumn = 10;

// 序号, 总期数, 基本号中, 特别号中 and 奖级 stand out from the seven numbers.
bool IsShaded(int column) {
    // Shades columns 0, 1, 9, 10 and 11.
    return column == 0 || column == kIssueColumn || column >= kBasicHitsColumn;
}

// The seven 号码 columns, 2 through 8.
bool IsNumberColumn(int column) {
    return column >= TicketGridModel::kFirstNumberColumn &&
           column < TicketGridModel::kFirstNumberColumn + kTicketSize;
}

QVariant Cell(const SQLite::Column& column) {
    // SQL NULL becomes an invalid QVariant, which MarkMatches reads as an unchecked ticket.
    if (column.isNull()) return {};
    // As text: an issue such as 2006042 is no quantity to be written "2,006,042".
    if (column.isInteger()) return QString::number(column.getInt64());
    return QString::fromStdString(column.getString());
}

}  // namespace

TicketGridModel::TicketGridModel(Source source, QObject* parent, std::int64_t rowsAtOnce)
    : QAbstractTableModel(parent), source_(std::move(source)), rowsAtOnce_(rowsAtOnce) {
    // A zero interval fires once per turn of the event loop, so one slice is read per turn.
    readOn_.setInterval(0);
    connect(&readOn_, &QTimer::timeout, this, &TicketGridModel::ReadOnABit);
}

void TicketGridModel::Refresh(bool emptyView) {
    // Drops any older pending read so its order cannot be applied after this one.
    CancelRefresh();
    QStringList columns;
    SQLite::Database* db = source_();
    // No connection: empty columns and no rows, so no 奖级 column either.
    if (db == nullptr) return ApplyOrder(columns, {});
    try {
        // Prepared only for its column names; never stepped.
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
        // True means the whole order fit in the first slice; otherwise the grid keeps its previous
        // order until the timer finishes the read.
        if (reader->Read(rowsAtOnce_)) {
            std::vector<std::int32_t> ids = reader->TakeOrder();
            return ApplyOrder(columns, std::move(ids), reader->TakeIssueCounts(),
                              reader->TakeWheelMarks());
        }
        reader_ = std::move(reader);
        readerColumns_ = columns;
        readOn_.start();
    } catch (const std::exception&) {
        // A failure shows no rows, keeping whatever column names were read before it.
        ApplyOrder(columns, {});
    }
}

void TicketGridModel::ReadOnABit() {
    SQLite::Database* db = source_();
    // Refresh(false) without a connection applies an empty order and drops the reader.
    if (db == nullptr) return Refresh(false);  // the connection went: nothing to read
    // A statement paused for the window holds the connection: read on at a later turn.
    if (StatementPump::Pausing(*db)) return;
    try {
        // False means rows remain; the timer calls again.
        if (!reader_->Read(rowsAtOnce_)) return;
        std::vector<std::int32_t> ids = reader_->TakeOrder();
        std::vector<std::pair<IssueNo, std::int64_t>> counts = reader_->TakeIssueCounts();
        WheelMarks marks = reader_->TakeWheelMarks();
        // Copied first, because CancelRefresh clears readerColumns_.
        const QStringList columns = readerColumns_;
        CancelRefresh();
        ApplyOrder(columns, std::move(ids), std::move(counts), std::move(marks));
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

void TicketGridModel::ApplyOrder(QStringList columns, std::vector<std::int32_t> ids,
                                 std::vector<std::pair<IssueNo, std::int64_t>> issueCounts,
                                 WheelMarks marks) {
    beginResetModel();
    columns_ = std::move(columns);
    if (!columns_.isEmpty()) columns_ << kPrizeColumnName;
    ids_ = std::move(ids);
    issueCounts_ = std::move(issueCounts);
    marks_ = std::move(marks);
    // Cached pages are keyed by position in ids_, so they are meaningless under a new order.
    pages_.clear();
    // A draw stored or corrected since is read again.
    draws_.clear();
    endResetModel();
    emit OrderChanged();
}

const TicketGridModel::Page& TicketGridModel::PageOf(int row) const {
    // E.g. row 300 is on page 2 (rows 256..383), at entry 300 % 128 = 44.
    const int number = row / kPageRows;
    const auto found = std::find_if(pages_.begin(), pages_.end(),
                                    [number](const Page& page) { return page.number == number; });
    if (found != pages_.end()) {
        // Moves the hit page to the front without copying it, keeping the list in recently used
        // order.
        pages_.splice(pages_.begin(), pages_, found);
    } else if (const SQLite::Database* db = source_(); db && StatementPump::Pausing(*db)) {
        return RowsLater();
    } else {
        pages_.push_front(FetchPage(number));
        // Past 16 pages, the least recently used one is dropped.
        if (pages_.size() > kCachedPages) pages_.pop_back();
    }
    return pages_.front();
}

TicketGridModel::Page TicketGridModel::FetchPage(int number) const {
    Page page{number, {}};
    const int first = number * kPageRows;
    // The last page may be short: with 300 IDs, page 2 covers rows 256..299, 44 rows.
    const int last = std::min<int>(first + kPageRows, static_cast<int>(ids_.size()));
    // Every row starts blank and unmarked, so an ID with no row left stays empty.
    page.rows.assign(last - first, Row{std::vector<QVariant>(columns_.size()), {}, false});
    SQLite::Database* db = source_();
    if (db == nullptr) return page;
    // A row deleted since the refresh shows empty cells until the next one.
    try {
        SQLite::Statement cells(*db, kTicketCellsById);
        for (int r = first; r < last; ++r) {
            cells.bind(1, ids_[r]);
            if (cells.executeStep()) {
                Row& row = page.rows[r - first];
                // Fills columns 0..10; the 奖级 cell is set only by MarkMatches.
                for (int c = 0; c < kPrizeColumn; ++c) row.cells[c] = Cell(cells.getColumn(c));
                MarkMatches(*db, row);
            }
            // Reset so the same statement can be bound to the next ID.
            cells.reset();
        }
    } catch (const std::exception&) {
    }
    // After an exception, rows read before it keep their cells and the rest stay blank.
    return page;
}

const TicketGridModel::Page& TicketGridModel::RowsLater() const {
    // Rebuilt whenever the column count changed; it always holds a full page, because data()
    // indexes rows modulo kPageRows.
    if (emptyPage_.rows.size() != kPageRows ||
        static_cast<qsizetype>(emptyPage_.rows.front().cells.size()) != columns_.size())
        emptyPage_.rows.assign(kPageRows, Row{std::vector<QVariant>(columns_.size()), {}, false});
    // Only one repaint is scheduled at a time, however many rows are asked for.
    if (!repaintPending_) {
        repaintPending_ = true;
        // Not at once: the next turn of the window may still find the statement paused.
        auto* model = const_cast<TicketGridModel*>(this);
        // After 100 ms, dataChanged over the whole grid makes the view ask for every visible cell
        // again.
        QTimer::singleShot(100, model, [model] {
            model->repaintPending_ = false;
            // The order may have been emptied in the meantime.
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

void TicketGridModel::MarkMatches(SQLite::Database& db, Row& row) const {
    const QVariant& basicHits = row.cells[kBasicHitsColumn];
    // An invalid cell (NULL) means an unchecked ticket: no prize, no colours.
    if (!basicHits.isValid()) return;  // never checked
    const int basic = basicHits.toInt();
    const bool special = row.cells[kSpecialHitsColumn].toInt() > 0;
    // LevelOf gives an index into Levels() when the basic and special hits win a prize.
    if (const auto level = prizes_.LevelOf(basic, special)) {
        row.cells[kPrizeColumn] = QString::fromStdString(prizes_.Levels()[*level].name);
        row.won = true;
    }
    const std::optional<DrawBits> draw = DrawOf(db, row.cells[kIssueColumn].toInt());
    if (!draw) return;
    for (int i = 0; i < kTicketSize; ++i) {
        const int number = row.cells[kFirstNumberColumn + i].toInt();
        // Out-of-range numbers keep Hit::None.
        if (number < kLowestNumber || number > kHighestNumber) continue;
        // One bit per number; e.g. number 12 is 1 << 12.
        const std::uint64_t bit = std::uint64_t{1} << number;
        // A number in both sets shows as a basic hit.
        row.hits[i] = (draw->basic & bit)     ? Hit::Basic
                      : (draw->special & bit) ? Hit::Special
                                              : Hit::None;
    }
}

std::optional<TicketGridModel::DrawBits> TicketGridModel::DrawOf(SQLite::Database& db,
                                                                 IssueNo issue) const {
    const auto cached = draws_.find(issue);
    // A missing draw is cached too, so it is not queried again until the next ApplyOrder.
    if (cached != draws_.end()) return cached->second;
    std::optional<DrawBits> draw;
    SQLite::Statement query(db,
                            "SELECT 号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号 FROM 历史记录 "
                            "WHERE 总期数=?");
    query.bind(1, issue);
    if (query.executeStep()) {
        draw.emplace();
        // Seven basic numbers, then 特别号 at index 7.
        for (int column = 0; column < 8; ++column) {
            const int number = query.getColumn(column).getInt();
            if (number < kLowestNumber || number > kHighestNumber) continue;
            (column == 7 ? draw->special : draw->basic) |= std::uint64_t{1} << number;
        }
    }
    draws_.emplace(issue, draw);
    return draw;
}

QVariant TicketGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int column = index.column();
    // Taken lazily, so roles such as alignment never fetch a page.
    const auto row = [&]() -> const Row& {
        return PageOf(index.row()).rows[index.row() % kPageRows];
    };
    const auto hit = [&] {
        return IsNumberColumn(column) ? row().hits[column - kFirstNumberColumn] : Hit::None;
    };
    switch (role) {
        case Qt::DisplayRole:
            return row().cells[column];
        case Qt::BackgroundRole:
            // Hit colours take the place of the shading.
            if (const Hit h = hit(); h != Hit::None)
                return QVariant(h == Hit::Basic ? kBasicHit : kSpecialHit);
            return IsShaded(column) ? QVariant(kLightYellow) : QVariant();
        case Qt::ForegroundRole:
            return column == kPrizeColumn && row().won ? QVariant(kPrizeText) : QVariant();
        case Qt::ToolTipRole:
            switch (hit()) {
                case Hit::Basic:
                    return QStringLiteral("中基本号");
                case Hit::Special:
                    return QStringLiteral("中特别号");
                default:
                    return {};
            }
        case Qt::TextAlignmentRole:
            return QVariant(Qt::AlignCenter);
        default:
            return {};
    }
}

QVariant TicketGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections beyond the columns have no data.
    if (orientation != Qt::Horizontal || section >= columns_.size()) return {};
    if (role == Qt::DisplayRole) return columns_[section];
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
    return {};
}

}  // namespace quorvex
