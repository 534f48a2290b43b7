// Dispatching the calling thread's pending window messages (Windows only).
#pragma once

namespace kethra::platform::win32 {

// Dispatches every pending message. A WM_QUIT is taken out of the queue and
// reported through the result (true, with its exit code in *quit_code)
// instead of being dispatched, so that a wait can hand it back to the
// thread's message loop once it ends.
bool dispatch_pending_messages(int* quit_code);

// Posts the quit again for the thread's own message loop.
void repost_quit(int quit_code);

}  // namespace kethra::platform::win32
