/*
 * Gives each user a scratch folder of their own under the system temporary directory. An existing
 * folder is accepted only when lstat shows a real directory owned by this user with no group or
 * other permission bits; anything else throws.
 */
#include "store/PrivateTempDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

#include "store/DbFiles.h"

namespace quorvex {

std::filesystem::path PrivateTempDirectory() {
    const std::string system = GetTempDirectory();
    if (system.empty()) return {};

    const uid_t user = getuid();
    // The name is appended by plain string concatenation, not path joining, so the system folder
    // is expected to end in a separator.
    const std::filesystem::path folder = system + "quorvex-" + std::to_string(user);
    // EEXIST is let through because an earlier run may have left the folder; the checks below
    // decide whether it can be used.
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        throw std::system_error(errno, std::generic_category(),
                                "cannot create the temporary folder " + folder.string());

    // lstat, not stat: a link planted in the shared folder must not pass for our directory.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        throw std::system_error(errno, std::generic_category(),
                                "cannot inspect the temporary folder " + folder.string());
    if (!S_ISDIR(info.st_mode))
        throw std::runtime_error("the temporary folder " + folder.string() +
                                 " is not a directory (it may be a link)");
    if (info.st_uid != user)
        throw std::runtime_error("the temporary folder " + folder.string() +
                                 " belongs to another user");
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw std::runtime_error("the temporary folder " + folder.string() +
                                 " is open to other users");
    return folder;
}

}  // namespace quorvex
