#pragma once

#include <SQLiteCpp/Database.h>

#include <QTableView>

#include <cstdint>
#include <optional>

#include "ui/history/QueryTableModel.h"

namespace quorvex {

// The history page's grid: record mode shows 历史记录 with its statistics, chart mode shows
// 号码分布 as a distribution chart. Both scroll to the newest issue.
class HistoryGrid : public QTableView {
    Q_OBJECT
  public:
    static constexpr int kChartMode = 0;
    static constexpr int kRecordMode = 1;

    explicit HistoryGrid(QWidget* parent = nullptr);

    // Re-reads the mode's source (the main connection's history in record mode, the
    // distribution connection's table in chart mode) and applies the mode's look.
    void ShowHistoryGrid(int mode, SQLite::Database* main, SQLite::Database* distribution);

    int Mode() const { return mode_; }
    // The issue of the row the player selected (there is at most one), in either mode;
    // wide, so that a damaged row can be selected for removal.
    std::optional<std::int64_t> SelectedIssue() const;
    const QueryTableModel& Rows() const { return model_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ApplyStyles();
    int CellWidthFor(const QString& text) const;
    void MoveToLastRow();

    QueryTableModel model_;
    int mode_ = kRecordMode;
};

}  // namespace quorvex
