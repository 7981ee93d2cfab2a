#include <cstdint>
#include <string>
#include <vector>

#include "ConditionPageDriver.h"
#include "store/LatestIssue.h"

namespace quorvex::testing {
namespace {

// Every row of 分析表 as text, to show that nothing was written.
std::vector<std::string> AnalysisDump(SQLite::Database& db) {
    SQLite::Statement query(db, "select * from 分析表 order by 号码 asc");
    std::vector<std::string> rows;
    while (query.executeStep()) {
        std::string row;
        for (int i = 0; i < query.getColumnCount(); ++i)
            row += query.getColumn(i).getString() + "|";
        rows.push_back(row);
    }
    return rows;
}

class DamagedIssueAnalysisTest : public ConditionPageTest,
                                 public ::testing::WithParamInterface<std::int64_t> {
  protected:
    void SetUp() override {
        PrepareFolder(folder_, kThreeDraws);
        StoreIssues(folder_, {GetParam()});
        Restart();
        dialogs().shown.clear();  // the start has named the row over the history page
    }
};

// Each way into the analysis names the row and leaves 分析表 and its flags as they were.
TEST_P(DamagedIssueAnalysisTest, EveryAnalysisNamesTheRowAndWritesNothing) {
    const std::vector<std::string> named{DamagedIssueMessage(GetParam())};
    const std::vector<std::string> before = AnalysisDump(db());

    page_->Open();
    EXPECT_EQ(Shown(), named);
    dialogs().shown.clear();
    page_->Click(page_->pick().AnalyseButton());
    EXPECT_EQ(Shown(), named);
    EXPECT_EQ(page_->page().Overview(), nullptr);
    dialogs().shown.clear();
    page_->OpenPage(kTicketPage);
    EXPECT_EQ(Shown(), named);

    EXPECT_EQ(AnalysisDump(db()), before);
}

INSTANTIATE_TEST_SUITE_P(Issues, DamagedIssueAnalysisTest,
                         ::testing::Values(2'147'483'647LL, 3'000'000'000LL, -5LL));

}  // namespace
}  // namespace quorvex::testing
