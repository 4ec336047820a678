#pragma once

// The channel on which the host asks the application before it closes the window (standard
// method codec). "mayClose" (no argument) answers true when the window may close now; false when
// a page holds unsaved entries, in which case the application asks the user and, when the user
// chooses to leave, calls "close" (no argument) on the window-layout channel so the host closes
// without asking again. A host whose call is not answered (no handler) closes at once.
namespace WindowCloseChannel {

inline constexpr const char* name = "quilmar/velmora_window_close";
inline constexpr const char* mayCloseMethod = "mayClose";
inline constexpr const char* closeMethod = "close";

}  // namespace WindowCloseChannel
