#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorvex::testing {

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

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

// Points the system's temporary directory at folder while alive.
class ScopedTempDirectory {
  public:
    explicit ScopedTempDirectory(const std::filesystem::path& folder);
    ~ScopedTempDirectory();
    ScopedTempDirectory(const ScopedTempDirectory&) = delete;
    ScopedTempDirectory& operator=(const ScopedTempDirectory&) = delete;

  private:
    std::optional<std::string> previous_;
};

}  // namespace quorvex::testing
