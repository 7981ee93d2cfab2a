#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/ScopedTempDirectory.h"

namespace quorvex::testing {

// Adds count tickets to 日志表 of the database file in one transaction.
void AddTickets(const std::filesystem::path& database, int count);
// Deletes all but the first kept tickets, leaving their pages on SQLite's free list.
void KeepFirstTickets(const std::filesystem::path& database, int kept);
int TicketCount(const std::filesystem::path& database);
std::int64_t FreePages(const std::filesystem::path& database);
bool IntegrityOk(const std::filesystem::path& database);

// Copies the database and its rollback journal while an update of every ticket is half
// written, as a crash would leave them: target holds some updated pages and target's
// journal is hot. The source itself is left as it was.
void CopyMidTransaction(const std::filesystem::path& source, const std::filesystem::path& target);

// Overwrites page number page (counted from 1) of the database with bytes SQLite cannot read.
void DamagePage(const std::filesystem::path& database, std::int64_t page);
std::int64_t PageCount(const std::filesystem::path& database);

// Runs body in a child process and returns its exit status (-1 when it did not exit).
// With asPlainUser the child gives up root first, so permission bits stop its writes as
// they stop a player's; a child that is not root runs as it is.
int RunInChild(const std::function<int()>& body, bool asPlainUser = false);

// Lets another user reach folder: search permission (not listing) for others on the folders
// above it that lack it, taken back when this ends.
class ScopedReachable {
  public:
    explicit ScopedReachable(const std::filesystem::path& folder);
    ~ScopedReachable();
    ScopedReachable(const ScopedReachable&) = delete;
    ScopedReachable& operator=(const ScopedReachable&) = delete;

  private:
    std::vector<std::filesystem::path> opened_;
};

// Starts body in a child process and kills it with SIGKILL as soon as watched appears, the
// moment a copy is half written. Returns whether the kill landed while watched was there;
// false when the child finished first. watched must not exist when this is called.
bool KillWhenFileAppears(const std::function<void()>& body, const std::filesystem::path& watched);

}  // namespace quorvex::testing
