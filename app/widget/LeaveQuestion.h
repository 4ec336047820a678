#pragma once

// The question asked before the goods or price editor is left (every way back): title
// "未保存的更改", its question, and two text buttons in the brand blue at its lower right, each
// acting only when the double-tap guard admits the tap: "继续编辑" keeps the page, "放弃变更" goes
// back one route dropping every edit. A tap outside keeps the page. One question at a time:
// asking again while it is open does nothing.
namespace LeaveQuestion {

void ask();

}  // namespace LeaveQuestion
