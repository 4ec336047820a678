#pragma once

// The question asked before the goods or price editor is left (every way back) over unsaved
// entries: "继续编辑" keeps the page, "放弃变更" goes back one route dropping every edit, and a tap
// outside keeps the page. One question at a time: asking again while it is open does nothing.
namespace LeaveQuestion {

void ask();

}  // namespace LeaveQuestion
