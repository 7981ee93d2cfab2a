#pragma once

#include <SQLiteCpp/Database.h>

namespace quorvex {

// Shown when the player saves while a long step is writing on the same connection.
inline constexpr const char* kWriteInProgressMessage = "号码运算正在写入数据,请等它完成后再保存！";
// The same for an operation started meanwhile.
inline constexpr const char* kStepWaitsForWriteMessage =
    "号码运算正在写入数据,请等它完成后再操作！";

// True while a transaction of the connection is open. Between two events the main
// connection holds none, except while a long step that yields to the window keeps its
// own open: a save made then would join that step's transaction and be undone with it
// if the step fails or the program is killed, so the player's saves wait for it.
bool WriteInProgress(SQLite::Database& db);

}  // namespace quorvex
