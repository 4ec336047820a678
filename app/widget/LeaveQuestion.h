#pragma once

// The question asked before a page holding unsaved entries is left (the catalogue editors' back,
// the back arrow and Esc of every editor): "继续编辑" keeps the page, "放弃变更" goes back one route
// dropping every edit, and a tap outside keeps the page. One question at a time: asking again
// while it is open does nothing.
namespace LeaveQuestion {

void ask();

}  // namespace LeaveQuestion
