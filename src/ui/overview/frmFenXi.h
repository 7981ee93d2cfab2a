#pragma once

#include <SQLiteCpp/Database.h>

#include <QWidget>

#include <string>

#include "model/Numbers.h"
#include "ui/history/QueryTableModel.h"

class QLabel;
class QPushButton;
class QTableView;

namespace quorvex {

inline constexpr const char* kOverviewTitle = "  ★★★★★★★★ 各号码开出机率情况总览 ★★★★★★★★";

// The probability overview: the 35 rows of 分析表 in a grid sorted by a click on a heading,
// above every other window while it is open (a tool window: no task-bar entry, no
// minimise or maximise). The query it shows belongs to its opener, so
// the order chosen last outlives the window.
class frmFenXi final : public QWidget {
    Q_OBJECT
  public:
    frmFenXi(SQLite::Database& db, std::string& query, QWidget* parent);

    // "第" target "期".
    void SetIssueLabel(IssueNo target);
    // Re-runs the current query and lays the columns out again.
    void Requery();
    // Column index of the clicked heading; 1..5 choose a new order.
    void SortOverview(int column);
    // The grid takes this height (pixels) and the window fits round it, but the window never
    // grows taller than the screen room it is given.
    void FitGridHeight(int height, int screenRoom);

    QTableView* Grid() const { return grid_; }
    const QueryTableModel& Rows() const { return rows_; }
    QLabel* IssueLabel() const { return issueLabel_; }
    QPushButton* CloseButton() const { return close_; }

  private:
    void ApplyOverviewLayout();

    SQLite::Database& db_;
    std::string& query_;
    QueryTableModel rows_;
    QTableView* grid_;
    QLabel* issueLabel_;
    QPushButton* close_;
};

}  // namespace quorvex
