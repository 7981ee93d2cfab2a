// Exporting 100,000 tickets of a filtered pick into an .xlsx workbook on disk, from a
// delivered database file with the default rollback journal, as the program opens it.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>

#include "BenchDatabase.h"
#include "BenchTickets.h"
#include "pipeline/ExportTickets.h"

namespace {

using namespace quorvex;

constexpr int kTickets = 100'000;

// A delivered database holding the first 100,000 tickets of the full pick for one issue,
// numbered in generation order, with a checked draw's match counts.
class StoredTickets : public bench::BenchDatabase {
  public:
    StoredTickets() : BenchDatabase("export") {
        SQLite::Database& db = this->db();
        SQLite::Transaction transaction(db);
        SQLite::Statement insert(db,
                                 "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,号码5,"
                                 "号码6,号码7,过滤标记,基本号中,特别号中) "
                                 "VALUES (?,?,2026001,?,?,?,?,?,?,?,1,?,?)");
        std::array<int, kTicketSize> n{1, 2, 3, 4, 5, 6, 7};
        for (int id = 1; id <= kTickets; ++id) {
            insert.bind(1, id);
            insert.bind(2, id);
            for (int i = 0; i < 7; ++i) insert.bind(3 + i, n[i]);
            insert.bind(10, id % 8);
            insert.bind(11, id % 2);
            insert.exec();
            insert.reset();
            bench::NextTicket(n);
        }
        transaction.commit();
    }

    std::filesystem::path Target() const { return folder() / "tickets.xlsx"; }
};

void BM_ExportTickets(benchmark::State& state) {
    StoredTickets tickets;
    NoYield yield;
    for (auto _ : state) {
        WriteTicketWorkbook(tickets.db(), tickets.Target(), yield);
        benchmark::DoNotOptimize(std::filesystem::file_size(tickets.Target()));
    }
    state.SetItemsProcessed(state.iterations() * kTickets);
}
BENCHMARK(BM_ExportTickets)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
