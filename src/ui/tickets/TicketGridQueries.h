#pragma once

namespace quorvex {

// The two views of the ticket grid. Their column lists name the grid's columns; their orders
// are the order of the rows, which the grid reads through the keys below.
inline constexpr const char* kAllTicketsView =
    "SELECT 序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,基本号中,特别号中 FROM 日志表 "
    "ORDER BY 总期数 ASC,序号 ASC";
inline constexpr const char* kEmptyTicketView =
    "SELECT 序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,基本号中,特别号中 FROM 日志表 "
    "where 总期数= 99999 ORDER BY  总期数 ASC, 序号 ASC";

// Issue 99999 never exists, so this view has no row.
inline constexpr const char* kEmptyTicketOrder =
    "SELECT ID FROM 日志表 where 总期数= 99999 ORDER BY  总期数 ASC, 序号 ASC";
// The marks come along for what they tell of each issue's last "过滤缩水" (WheelMarks).
inline constexpr const char* kTicketOrderKeys =
    "SELECT ID,总期数,序号,过滤标记,缩水标记 FROM 日志表";
inline constexpr const char* kTicketCellsById =
    "SELECT 序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,基本号中,特别号中 FROM 日志表 "
    "WHERE ID=?";

}  // namespace quorvex
