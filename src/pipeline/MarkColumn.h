#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/Numbers.h"
#include "pipeline/IssueTickets.h"

namespace quorvex {

// Writes one value per ticket into a mark column of the issue's rows: the commonest value
// with one UPDATE over the issue (far cheaper per row than millions of single-row
// updates), the others row by row. tickets are the issue's rows, all of them.
void WriteMarkColumn(SQLite::Database& db, IssueNo issue, const char* column,
                     const std::vector<IssueTicket>& tickets,
                     const std::vector<std::int32_t>& values);

// Gives tickets their new 序号, skipping those that already carry it (a run over tickets
// numbered by the step before often changes few of them).
class Renumbering {
  public:
    explicit Renumbering(SQLite::Database& db);
    void Set(const IssueTicket& ticket, std::int32_t serial);

  private:
    SQLite::Statement update_;
};

}  // namespace quorvex
