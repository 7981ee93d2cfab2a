#pragma once

#include <SQLiteCpp/Database.h>

#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>
#include <QVariant>

#include <string>
#include <vector>

#include "ui/history/GridColumnStyle.h"

namespace quorvex {

// The rows of one query, read once into memory and shown with per-column styles. Reading a
// few thousand draws takes milliseconds, so the grid reloads only when told to and never
// per keystroke or per scroll. Read-only: the history changes only through the entry row.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit QueryTableModel(QObject* parent = nullptr);

    // Re-runs sql on db; on failure the grid shows no rows.
    void Load(SQLite::Database& db, const std::string& sql);
    void Clear();

    void SetStyles(std::vector<GridColumnStyle> styles);
    const GridColumnStyle& Style(int column) const;
    int ColumnIndex(const QString& name) const { return static_cast<int>(columns_.indexOf(name)); }
    const QStringList& ColumnNames() const { return columns_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QStringList columns_;
    std::vector<std::vector<QVariant>> rows_;
    std::vector<GridColumnStyle> styles_;
    GridColumnStyle plain_;
    QFont boldFont_;
};

}  // namespace quorvex
