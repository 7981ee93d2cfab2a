#include "store/BackupRestore.h"

#include <ctime>

#include "store/DbCheck.h"
#include "store/DbFiles.h"
#include "store/FileReplace.h"

namespace quorvex {

namespace fs = std::filesystem;

namespace {

bool IsSoundBackup(const fs::path& backup) {
    if (!fs::exists(backup)) return false;
    try {
        CheckLotteryDb(backup, DbAccess::ReadOnly);
        return true;
    } catch (const DamagedDatabase&) {
        return false;
    }
}

// "quorvex-损坏-20261213-215012.db", numbered when that name is taken, so a damaged file
// kept earlier is never written over.
fs::path DamagedCopyName(const fs::path& database) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = database.stem().string() + "-损坏-" + stamp;
    const std::string extension = database.extension().string();
    fs::path name = database.parent_path() / (base + extension);
    for (int n = 2; fs::exists(name); ++n) {
        name = database.parent_path() / (base + "-" + std::to_string(n) + extension);
    }
    return name;
}

}  // namespace

void OfferBackupRestore(const DataPaths& paths, const std::string& damage, Dialogs& dialogs) {
    const std::string what =
        "数据文件“" + paths.database.filename().string() + "”已损坏（" + damage + "）";
    if (!IsSoundBackup(paths.backup)) {
        dialogs.ShowMessage(what + ",也没有可用的备份文件。", MessageIcon::Error);
        throw StartupAbort(damage);
    }
    const fs::path kept = DamagedCopyName(paths.database);
    const bool restore =
        dialogs.AskYesNo(what + "。是否用备份文件“" + paths.backup.filename().string() +
                         "”恢复？损坏的文件将改名为“" + kept.filename().string() + "”保留。");
    if (!restore) throw StartupAbort(damage);

    // No journal of the damaged file is left to be rolled back into the backup: the check
    // opened the file read-write, which rolls a journal back and removes it.
    ReplaceFileAtomically(paths.database, kept);
    ReplaceFileAtomically(paths.backup, paths.database);
}

}  // namespace quorvex
