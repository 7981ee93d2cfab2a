#pragma once

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "model/CaiPiao.h"
#include "model/HistoryWindow.h"
#include "support/FakeDialogs.h"
#include "support/StopAtPump.h"
#include "support/TestDatabase.h"

namespace quorvex::testing {

// What a filter pass or a pipeline step works on: a delivered database, the history window
// and kill counts, dialogs that answer as told and a stop at a chosen pump. The tests that
// include it link the model layer.
class StepFixture : public ::testing::Test {
  protected:
    TestDatabase database;
    SQLite::Database& db = database.db();
    HistoryWindow recentDraws;
    CaiPiao caiPiao;
    FakeDialogs dialogs;
    StopAtPump yield;
};

}  // namespace quorvex::testing
