#pragma once

#include <filesystem>
#include <string>

namespace quorvex {

// The player-adjustable values, kept in an INI file in the data folder ([General] section,
// one key per field, UTF-8). A missing file or key gives the default below.
struct Settings {
    std::string dbFileName = "quorvex.db";                        // key DbFileName
    std::string dbBackupFileName = "quorvex.bak";                 // key DbBackupFileName
    std::string updateUrl = "http://www.quorvex.com/trelmo.txt";  // key UpdateUrl
    std::string newsOperation = "open";                           // key NewsOperation
    std::string newsTarget = "http://www.quorvex.com/news.html";  // key NewsTarget
    std::string helpOperation = "open";                           // key HelpOperation
    std::string captionSuffix = " - 35选7彩票分析专家";           // key CaptionSuffix
    std::string singleInstanceMessage =
        "Quorvex 已经在运行中,不能同时运行两个程序!";  // key SingleInstanceMessage
    std::string missingDatabaseMessage =
        "找不到数据文件及其备份文件!";  // key MissingDatabaseMessage
    // The prize levels, best first: basic numbers matched, "+1" when the special number must
    // be held too, and the level's name (read by the pipeline's PrizeTable).
    std::string prizeTable =
        "7:一等奖,6+1:二等奖,6:三等奖,5+1:四等奖,5:五等奖,4+1:六等奖,4:七等奖";  // key PrizeTable
    // The price of one ticket in 元 (read by the pipeline's odds).
    std::string ticketPrice = "2";  // key TicketPrice
    // What each level pays, by the level's name: a sum in 元, or "奖池" for a level paid from
    // the pool, followed by the player's estimate when there is one ("一等奖:奖池 5000000,
    // 七等奖:5"). A level not named here pays an unknown amount; none is assumed.
    std::string prizeAmounts;  // key PrizeAmounts
};

inline constexpr const char* kSettingsFileName = "quorvex.ini";

// Reads the INI file; unknown keys and malformed lines are ignored.
Settings LoadSettings(const std::filesystem::path& iniFile);
// Writes every key (used when a new data folder is set up, so the player sees what can be set).
void WriteSettings(const Settings& settings, const std::filesystem::path& iniFile);

}  // namespace quorvex
