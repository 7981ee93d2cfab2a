/*
 * Keeps a short list of absolute folder paths in a text file, newest first, at most kRemembered of
 * them. Nothing is cached except the file's path: every call rereads the file, so several
 * instances on one file see each other's writes. Folders is the one reader, and Newest and
 * ClearLeftovers both go through it. Remember reads the list, moves the folder to the front and
 * rewrites the whole file.
 */
#include "pipeline/ExportFolders.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "store/export/ExportTemporary.h"

namespace quorvex {

namespace fs = std::filesystem;

ExportFolders::ExportFolders(fs::path listFile) : listFile_(std::move(listFile)) {}

std::vector<fs::path> ExportFolders::Folders() const {
    std::vector<fs::path> folders;
    std::ifstream in(listFile_, std::ios::binary);
    std::string line;
    // A missing or unreadable file fails the first getline, so the list is empty. Lines past the
    // tenth kept folder are never read.
    while (folders.size() < kRemembered && std::getline(in, line)) {
        // Drops the carriage return of CRLF line endings, so a line that was saved with them still
        // compares equal to the stored path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only absolute folders: a hand-edited line never points the sweep somewhere relative.
        const fs::path folder(line);
        if (folder.is_absolute() &&
            std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    return folders;
}

std::optional<fs::path> ExportFolders::Newest() const {
    std::vector<fs::path> folders = Folders();
    if (folders.empty()) return std::nullopt;
    return folders.front();
}

void ExportFolders::Remember(const fs::path& folder) const {
    std::error_code error;
    // A relative folder is resolved against the current directory, and "." and ".." parts are
    // removed. If resolving fails, nothing is remembered.
    fs::path absolute = fs::absolute(folder, error).lexically_normal();
    if (error) return;
    // Normalizing "/a/b/" keeps an empty last part, so taking the parent stores "/a/b". A bare
    // root has no relative part and stays as it is.
    if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
    std::vector<fs::path> folders = Folders();
    // Already first: the file is left untouched.
    if (!folders.empty() && folders.front() == absolute) return;
    // Removes the folder's older place so it is listed once. With ten folders and a new one, the
    // eleventh, which is the oldest, is cut.
    std::erase(folders, absolute);
    folders.insert(folders.begin(), absolute);
    if (folders.size() > kRemembered) folders.resize(kRemembered);

    // Written beside the list and renamed over it, so a kill or a full disk never leaves
    // half a list.
    const fs::path partial = fs::path(listFile_) += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        for (const fs::path& f : folders) out << f.string() << '\n';
        out.flush();
        // A failed write removes the partial file and keeps the old list.
        if (!out) {
            out.close();
            fs::remove(partial, error);
            return;
        }
    }
    fs::rename(partial, listFile_, error);
    // A failed rename also keeps the old list.
    if (error) fs::remove(partial, error);
}

void ExportFolders::ClearLeftovers() const {
    for (const fs::path& folder : Folders()) RemoveStaleExportTemporaries(folder);
}

}  // namespace quorvex
