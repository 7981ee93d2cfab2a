/*
 * Builds the player's messages for a data folder or file that cannot be written, or a full disk,
 * and throws each as ReadOnlyData.
 */
#include "store/ReadOnlyData.h"

namespace quorvex {

void ThrowReadOnlyFolder(const std::filesystem::path& folder) {
    throw ReadOnlyData("数据文件夹“" + folder.string() + "”是只读的,无法写入数据,即将退出！");
}

void ThrowReadOnlyFile(const std::filesystem::path& file) {
    throw ReadOnlyData("数据文件“" + file.string() + "”是只读的,无法写入数据,即将退出！");
}

void ThrowFullDataFolder(const std::filesystem::path& folder) {
    throw ReadOnlyData("数据文件夹“" + folder.string() +
                       "”所在的磁盘已满,无法写入锁文件,即将退出！请腾出磁盘空间后再启动。");
}

}  // namespace quorvex
