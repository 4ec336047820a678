#pragma once

#include <functional>

// The question asked before a page holding unsaved entries is left (the catalogue editors' back,
// the back arrow and Esc of every editor, closing the window): "继续编辑" keeps the page, "放弃变更"
// runs `leave` (going back one route when none is given) dropping every edit, and a tap outside
// keeps the page. One question at a time: asking again while it is open does nothing.
namespace LeaveQuestion {

void ask(std::function<void()> leave = {});

}  // namespace LeaveQuestion
