#pragma once

#include <SQLiteCpp/Database.h>

#include <QAbstractTableModel>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/Numbers.h"
#include "pipeline/PrizeTable.h"
#include "seams/Yield.h"
#include "ui/tickets/TicketOrderReader.h"

namespace quorvex {

// The tickets of 日志表 for the ticket grid. A full pick is millions of rows, so the model
// holds only the row order (the IDs, read once per refresh) and fetches the cells of the
// rows on screen a page at a time, keeping a few recent pages. Ordering needs no index on
// the table: an index would slow the bulk insert and every renumbering of 序号.
// Once a ticket has been checked (基本号中 holds a value), the numbers it shares with the draw
// of its issue stand out, basic and special numbers in two colours, and a twelfth column,
// 奖级, names the prize level its matches won by the prize table.
class TicketGridModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int kPageRows = 128;
    static constexpr std::size_t kCachedPages = 16;

    // The connection is looked up at every fetch: it may be closed at shutdown.
    using Source = std::function<SQLite::Database*()>;

    // rowsAtOnce: the rows read at once and then per turn of the event loop.
    explicit TicketGridModel(Source source, QObject* parent = nullptr,
                             std::int64_t rowsAtOnce = kRowsReadAtOnce);

    // Rows of the order read at once (a few tenths of a second) and then per turn of the
    // event loop, so a full pick's order never holds the window up.
    static constexpr std::int64_t kRowsReadAtOnce = 200'000;

    // Re-reads the order of the rows: every ticket by 总期数 then 序号, or none at all.
    // Without a connection, or when the table cannot be read, the grid shows no row. Until
    // a large table's order is complete the grid shows the rows it had.
    void Refresh(bool emptyView);
    // Reads the rest of an order still being read, serving the window meanwhile: before
    // the order is relied upon (the current row's issue) or the table is written again.
    void FinishRefresh(Yield& yield);
    // Drops an order still being read (the connection is about to close).
    void CancelRefresh();
    bool RefreshPending() const { return reader_ != nullptr; }

    static constexpr int kFirstNumberColumn = 2;  // 号码1; 号码7 is six further on
    static constexpr int kPrizeColumn = 11;

    void SetPrizeTable(PrizeTable prizes) { prizes_ = std::move(prizes); }

    // The issues of the rows in display order with their row counts, as the last order read.
    const std::vector<std::pair<IssueNo, std::int64_t>>& IssueCounts() const {
        return issueCounts_;
    }
    // What the marks of each issue's rows tell, as the last order read.
    const WheelMarks& Marks() const { return marks_; }

    const QStringList& ColumnNames() const { return columns_; }
    int ColumnIndex(const QString& name) const { return static_cast<int>(columns_.indexOf(name)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  signals:
    // A new order is in place (its row count may need wider columns).
    void OrderChanged();

  private:
    enum class Hit : std::uint8_t { None, Basic, Special };
    struct Row {
        std::vector<QVariant> cells;
        std::array<Hit, kTicketSize> hits{};
        bool won = false;
    };
    // The basic numbers and the special number of a stored draw, as number bits.
    struct DrawBits {
        std::uint64_t basic = 0;
        std::uint64_t special = 0;
    };
    struct Page {
        int number;
        std::vector<Row> rows;
    };

    void ReadOnABit();
    void ApplyOrder(QStringList columns, std::vector<std::int32_t> ids,
                    std::vector<std::pair<IssueNo, std::int64_t>> issueCounts = {},
                    WheelMarks marks = {});
    const Page& PageOf(int row) const;
    Page FetchPage(int number) const;
    // While a statement of the connection is paused for the window, no row may be read:
    // the rows not at hand show empty until the grid is painted again a moment later.
    const Page& RowsLater() const;
    // What the checked ticket of a row matched and won, from its cells.
    void MarkMatches(SQLite::Database& db, Row& row) const;
    std::optional<DrawBits> DrawOf(SQLite::Database& db, IssueNo issue) const;

    Source source_;
    std::int64_t rowsAtOnce_;
    QStringList columns_;
    std::vector<std::int32_t> ids_;  // the rows' IDs in display order
    std::vector<std::pair<IssueNo, std::int64_t>> issueCounts_;
    WheelMarks marks_;
    PrizeTable prizes_ = PrizeTable::Default();
    mutable std::unordered_map<IssueNo, std::optional<DrawBits>> draws_;
    mutable std::list<Page> pages_;  // most recently used first
    mutable Page emptyPage_{-1, {}};
    mutable bool repaintPending_ = false;
    std::unique_ptr<TicketOrderReader> reader_;  // the order still being read, if any
    QStringList readerColumns_;
    QTimer readOn_;
};

}  // namespace quorvex
