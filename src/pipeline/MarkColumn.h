#pragma once

#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/Numbers.h"
#include "pipeline/IssueTickets.h"
#include "pipeline/PipelineContext.h"
#include "seams/Yield.h"

namespace quorvex {

// Writes one value per ticket into a mark column of the issue's rows: the commonest value
// with an UPDATE over the issue, range by range (far cheaper per row than millions of
// single-row updates), the others row by row. tickets are the issue's rows, all of them. The
// writing is a phase of the step, under caption; inside a StopCutsStatements scope a stop ends it
// where it stands, for the caller's transaction to undo. serials, when given, are the new 序号
// of the tickets (0: none): a ticket written on its own gets its 序号 in the same statement,
// and the caller numbers only those given the commonest value, which is returned.
std::int32_t WriteMarkColumn(PipelineContext& context, IssueNo issue, const char* column,
                             const std::vector<IssueTicket>& tickets,
                             const std::vector<std::int32_t>& values, const std::string& caption,
                             const std::vector<std::int32_t>* serials = nullptr);

// One mark per ticket, valueOf(t) for the t-th of count, laid out with the window served:
// a full pick's marks are tens of megabytes of fresh memory, slow to touch at once.
template <typename ValueOf>
std::vector<std::int32_t> MarkValues(std::size_t count, Yield& yield, ValueOf valueOf) {
    std::vector<std::int32_t> values;
    values.reserve(count);
    for (std::size_t t = 0; t < count; ++t) {
        values.push_back(static_cast<std::int32_t>(valueOf(t)));
        yield.Pump();
    }
    return values;
}

// Gives tickets their new 序号, skipping those that already carry it (a run over tickets
// numbered by the step before often changes few of them).
class Renumbering {
  public:
    explicit Renumbering(PipelineContext& context);
    void Set(const IssueTicket& ticket, std::int32_t serial);

  private:
    PipelineContext& context_;
    SQLite::Statement update_;
};

}  // namespace quorvex
