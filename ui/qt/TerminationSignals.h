#pragma once

namespace ui {

// SIGTERM (a session that ends, `kill`), SIGINT (Ctrl+C in the terminal the program was started
// from) and SIGHUP end a window program as closing its window does: the event loop ends and the
// program's objects are destroyed in order. A second signal ends the program at once, as the
// system would, so that a program that no longer takes them still ends. A signal the program was
// started with ignored stays ignored (a job started in the background of a script); one held back
// is let through once it ends the program cleanly. Called once the application exists.
void quitOnTerminationSignals();

}  // namespace ui
