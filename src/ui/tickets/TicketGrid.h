#pragma once

#include <QTableView>

#include "model/Numbers.h"
#include "ui/tickets/TicketGridModel.h"

namespace quorvex {

// The ticket page's grid over 日志表. Read-only: tickets change only through the pipeline's
// steps, which keep their numbers ascending and their marks consistent.
class TicketGrid final : public QTableView {
    Q_OBJECT
  public:
    explicit TicketGrid(TicketGridModel::Source source, QWidget* parent = nullptr);

    // Re-reads the rows (none with emptyView) and gives the columns their widths. A full
    // pick's order is read on while the window goes on; see TicketGridModel.
    void RefreshTicketGrid(bool emptyView);
    // The levels the 奖级 column names; read at the next refresh.
    void SetPrizeTable(PrizeTable prizes) { model_.SetPrizeTable(std::move(prizes)); }
    void FinishRefresh(Yield& yield) { model_.FinishRefresh(yield); }
    void CancelRefresh() { model_.CancelRefresh(); }
    bool RefreshPending() const { return model_.RefreshPending(); }
    // The leading number of the current row's 总期数; when that reads 0 the first row of the
    // issue kept (or, without one in the grid, the first row) becomes current and is read
    // instead. 0 for an empty grid.
    IssueNo CurrentGridIssue();
    // The issue the player works on: the issue of the row the player made current, or one a
    // step was given. A refresh of the grid, which loses the current row, makes the first
    // row of that issue current again.
    void KeepIssue(IssueNo issue);
    // The current row's issue, or the first row's when none is current; 0 for an empty grid.
    IssueNo ShownIssue() const;

    const TicketGridModel& Rows() const { return model_; }

  private:
    IssueNo CurrentRowIssue() const;
    // Makes the first row of the kept issue current, unless the current row is of that issue
    // already or the grid holds none of its rows.
    void ShowKeptIssue();
    void ApplyColumnWidths();

    TicketGridModel model_;
    IssueNo keptIssue_ = 0;
};

}  // namespace quorvex
