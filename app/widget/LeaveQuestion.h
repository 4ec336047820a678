#pragma once

#include <functional>

// The question asked before the goods or price editor is left (every way back), or the window is
// closed over unsaved entries: "继续编辑" keeps the page, "放弃变更"
// runs `leave` (going back one route when none is given) dropping every edit, and a tap outside
// keeps the page. One question at a time: asking again while it is open does nothing.
namespace LeaveQuestion {

void ask(std::function<void()> leave = {});

}  // namespace LeaveQuestion
