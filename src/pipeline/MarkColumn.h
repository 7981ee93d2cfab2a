#pragma once

#include <SQLiteCpp/Database.h>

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

}  // namespace quorvex
