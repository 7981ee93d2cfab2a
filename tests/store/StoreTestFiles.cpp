/*
 * Helpers that fill, shrink, inspect and damage the database files used by the store tests. Each
 * one opens and closes its own connection, so it works on files the code under test has closed.
 * The process helpers fork. RunInChild runs a body in a child, optionally as an unprivileged user,
 * and returns its exit status. KillWhenFileAppears kills a child the moment a watched file shows
 * up. ScopedReachable adds search permission for others on the folders above a path, and removes
 * it again when it is destroyed.
 */
#include "StoreTestFiles.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace quorvex::testing {

namespace fs = std::filesystem;

void AddTickets(const fs::path& database, int count) {
    SQLite::Database db(database, SQLite::OPEN_READWRITE);
    // All inserts go into one commit, so count rows cost one write of the file.
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(
        db,
        "INSERT INTO 日志表 (序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,"
        "号码7,过滤标记,缩水标记,精选标记) VALUES (?,2024001,1,2,3,4,5,6,?,0,0,0)");
    for (int i = 1; i <= count; ++i) {
        // 序号 runs from 1 to count, which is what KeepFirstTickets cuts on.
        insert.bind(1, i);
        // 号码7 cycles through 7..35. For example, i=1 gives 8, i=28 gives 35 and i=29 gives 7, so
        // the rows differ.
        insert.bind(2, 7 + i % 29);
        insert.exec();
        // Reset lets the same prepared statement take the next row.
        insert.reset();
    }
    transaction.commit();
}

void KeepFirstTickets(const fs::path& database, int kept) {
    SQLite::Database db(database, SQLite::OPEN_READWRITE);
    SQLite::Statement remove(db, "DELETE FROM 日志表 WHERE 序号 > ?");
    remove.bind(1, kept);
    remove.exec();
}

int TicketCount(const fs::path& database) {
    SQLite::Database db(database, SQLite::OPEN_READONLY);
    return db.execAndGet("SELECT count(*) FROM 日志表").getInt();
}

std::int64_t FreePages(const fs::path& database) {
    SQLite::Database db(database, SQLite::OPEN_READONLY);
    return db.execAndGet("PRAGMA freelist_count").getInt64();
}

bool IntegrityOk(const fs::path& database) {
    SQLite::Database db(database, SQLite::OPEN_READONLY);
    return db.execAndGet("PRAGMA integrity_check").getString() == "ok";
}

void CopyMidTransaction(const fs::path& source, const fs::path& target) {
    SQLite::Database db(source, SQLite::OPEN_READWRITE);
    // A tiny page cache makes SQLite spill changed pages into the file before the commit.
    db.exec("PRAGMA cache_size = 4");
    SQLite::Transaction transaction(db);
    db.exec("UPDATE 日志表 SET 过滤标记 = 1");
    // Copied while the transaction is uncommitted. SQLite::Transaction rolls back when it is
    // destroyed without a commit, which restores the source.
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    fs::path journal = source, targetJournal = target;
    journal += "-journal";
    targetJournal += "-journal";
    // The journal copy, taken at the same moment, is what leaves the target's journal hot.
    fs::copy_file(journal, targetJournal, fs::copy_options::overwrite_existing);
}

void DamagePage(const fs::path& database, std::int64_t page) {
    std::int64_t pageSize = 0;
    {
        SQLite::Database db(database, SQLite::OPEN_READONLY);
        pageSize = db.execAndGet("PRAGMA page_size").getInt64();
    }
    std::fstream file(database, std::ios::binary | std::ios::in | std::ios::out);
    // Pages count from 1, so page 3 with a 4096-byte page starts at byte 8192.
    file.seekp((page - 1) * pageSize);
    file << std::string(static_cast<std::size_t>(pageSize), '\xFF');
    // Checked after the write, so a failed seek or write throws instead of leaving the page
    // intact.
    if (!file) throw std::runtime_error("cannot damage " + database.string());
}

std::int64_t PageCount(const fs::path& database) {
    SQLite::Database db(database, SQLite::OPEN_READONLY);
    return db.execAndGet("PRAGMA page_count").getInt64();
}

int RunInChild(const std::function<int()>& body, bool asPlainUser) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // setgid comes before setuid, because once the uid is dropped the gid can no longer be
        // changed. A failure exits with 125.
        if (asPlainUser && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(125);
        }
        int status = 126;
        try {
            status = body();
        } catch (...) {
            // Exit codes: 125 means the privileges could not be dropped, 127 means the body threw,
            // and otherwise the status is the body's own return value.
            status = 127;
        }
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ScopedReachable::ScopedReachable(const fs::path& folder) {
    // Walks up from folder itself and stops before the root, which is never changed.
    for (fs::path above = folder; above != above.root_path(); above = above.parent_path()) {
        if ((fs::status(above).permissions() & fs::perms::others_exec) == fs::perms::none) {
            fs::permissions(above, fs::perms::others_exec, fs::perm_options::add);
            // Only folders that lacked the bit are recorded, so the destructor takes back just
            // what was added.
            opened_.push_back(above);
        }
    }
}

ScopedReachable::~ScopedReachable() {
    for (const fs::path& folder : opened_) {
        fs::permissions(folder, fs::perms::others_exec, fs::perm_options::remove);
    }
}

bool KillWhenFileAppears(const std::function<void()>& body, const fs::path& watched) {
    // A file already there would trigger the kill at once.
    if (fs::exists(watched)) throw std::logic_error(watched.string() + " is there already");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        try {
            body();
        } catch (...) {
        }
        _exit(0);
    }
    bool landed = false;
    int status = 0;
    // Polls without blocking until the child exits, so a child that finishes first ends the loop
    // with landed false.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (fs::exists(watched)) {
            kill(child, SIGKILL);
            // Still there after the kill: the child died with the copy unfinished.
            waitpid(child, &status, 0);
            // A child that renamed the file away between the check and the kill leaves landed
            // false.
            landed = fs::exists(watched);
            break;
        }
    }
    return landed;
}

}  // namespace quorvex::testing
