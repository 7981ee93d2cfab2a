/*
 * Gives the chart tests a data folder with a delivered database and generated draws, and a main
 * window started over that folder with fake dialogs and a recording shell. StoreDraws must be
 * called before Start for the window to load the draws, and Start leaves the window open for the
 * test to drive.
 */
#pragma once

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QApplication>

#include <filesystem>
#include <memory>

#include "../RecordingShell.h"
#include "store/DeliveredSchema.h"
#include "store/Settings.h"
#include "support/FakeDialogs.h"
#include "support/TempFolder.h"
#include "ui/Startup.h"
#include "ui/frmMain.h"

namespace quorvex::testing {

// A started window over a data folder that already holds some draws.
class ChartWindowFixture : public ::testing::Test {
  protected:
    // Draws first..last, each with its sum 100 + its place in the year and every other
    // statistic 1.
    void StoreDraws(int first, int last) {
        std::filesystem::create_directories(folder_);
        const std::filesystem::path database = folder_ / Settings{}.dbFileName;
        // The database is only created when absent, so StoreDraws can be called more than once and
        // the draws accumulate.
        if (!std::filesystem::exists(database)) CreateDeliveredDatabase(database);
        SQLite::Database db(database, SQLite::OPEN_READWRITE);
        SQLite::Transaction batch(db);
        SQLite::Statement insert(
            db,
            "INSERT INTO 历史记录 VALUES (?,?,?,?,?,?,?,?,?,?,1,1,1,1,1,1,1,1,1,1,1,1,1,1,'Y')");
        for (int issue = first; issue <= last; ++issue) {
            insert.bind(1, issue);
            // The seven numbers step by five from issue mod 35 plus 1, and taking mod 35 keeps
            // each one in 1 to 35.
            for (int j = 0; j < 7; ++j) insert.bind(2 + j, (issue + 5 * j) % 35 + 1);
            insert.bind(9, (issue + 3) % 35 + 1);
            // The sum column is 100 plus the issue's last three digits, for example 2006011 gives
            // 111.
            insert.bind(10, 100 + issue % 1000);
            insert.exec();
            // Reset lets the one prepared statement be reused for every issue, and all the inserts
            // are committed in a single transaction.
            insert.reset();
        }
        batch.commit();
    }

    void Start() {
        window_ = StartQuorvex(folder_, dialogs_, shell_);
        // Because Start returns void, a failed assertion only ends this helper, and the test then
        // goes on with a null window.
        ASSERT_NE(window_, nullptr);
        QApplication::setActiveWindow(window_.get());
    }

    TempFolder temp_;
    const std::filesystem::path folder_ = temp_ / "data";
    FakeDialogs dialogs_;
    RecordingShell shell_;
    std::unique_ptr<frmMain> window_;
};

}  // namespace quorvex::testing
