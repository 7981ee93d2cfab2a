#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <array>

#include "model/Numbers.h"

namespace quorvex::bench {

// Steps ticket on to the next ticket of 1..35 in ascending order: raises the rightmost number
// that can still go up and restarts the ones after it just above it. False, with the ticket
// left as it was, after the last one (29..35).
template <typename Number>
bool NextTicket(std::array<Number, kTicketSize>& ticket) {
    int i = kTicketSize - 1;
    while (i >= 0 && ticket[i] == kHighestNumber - (kTicketSize - 1 - i)) --i;
    if (i < 0) return false;
    ++ticket[i];
    for (int j = i + 1; j < kTicketSize; ++j) ticket[j] = static_cast<Number>(ticket[j - 1] + 1);
    return true;
}

// Writes every ticket of the full pick (6,724,520) for issue in one transaction, the rows
// "初始化..." writes, with IDs and 序号 from 1.
inline void InsertFullPick(SQLite::Database& db, IssueNo issue) {
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(db,
                             "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,号码5,"
                             "号码6,号码7,过滤标记) VALUES (?,?,?,?,?,?,?,?,?,?,0)");
    std::array<int, kTicketSize> ticket{1, 2, 3, 4, 5, 6, 7};
    int id = 0;
    do {
        ++id;
        insert.bind(1, id);
        insert.bind(2, id);
        insert.bind(3, issue);
        for (int i = 0; i < kTicketSize; ++i) insert.bind(4 + i, ticket[i]);
        insert.exec();
        insert.reset();
    } while (NextTicket(ticket));
    transaction.commit();
}

}  // namespace quorvex::bench
