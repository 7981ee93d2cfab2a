#pragma once

#include <SQLiteCpp/Database.h>

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <list>
#include <vector>

#include "seams/Yield.h"

namespace quorvex {

// The tickets of 日志表 for the ticket grid. A full pick is millions of rows, so the model
// holds only the row order (the IDs, read once per refresh) and fetches the cells of the
// rows on screen a page at a time, keeping a few recent pages. Ordering needs no index on
// the table: an index would slow the bulk insert and every renumbering of 序号.
class TicketGridModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int kPageRows = 128;
    static constexpr std::size_t kCachedPages = 16;

    // The connection is looked up at every fetch: it may be closed at shutdown.
    using Source = std::function<SQLite::Database*()>;

    explicit TicketGridModel(Source source, QObject* parent = nullptr);

    // Re-reads the order of the rows: every ticket by 总期数 then 序号, or none at all.
    // Without a connection, or when the table cannot be read, the grid shows no row. With a
    // yield the window is served while a full pick's order is read; the grid shows the old
    // rows until the new order is complete.
    void Refresh(bool emptyView, Yield* yield = nullptr);

    const QStringList& ColumnNames() const { return columns_; }
    int ColumnIndex(const QString& name) const { return static_cast<int>(columns_.indexOf(name)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    using Row = std::vector<QVariant>;
    struct Page {
        int number;
        std::vector<Row> rows;
    };

    static std::vector<std::int32_t> ReadOrder(SQLite::Database& db, bool emptyView,
                                               Yield& yield);
    const Page& PageOf(int row) const;
    Page FetchPage(int number) const;
    // While a statement of the connection is paused for the window, no row may be read:
    // the rows not at hand show empty until the grid is painted again a moment later.
    const Page& RowsLater() const;

    Source source_;
    QStringList columns_;
    std::vector<std::int32_t> ids_;  // the rows' IDs in display order
    mutable std::list<Page> pages_;  // most recently used first
    mutable Page emptyPage_{-1, {}};
    mutable bool repaintPending_ = false;
    bool refreshing_ = false;
};

}  // namespace quorvex
