// SPDX-License-Identifier: MIT
// Ctrl-C and termination requests during a run of tesserant-batch.
//
// Killed in the middle of writing, the output could end in half a line. So
// SIGINT, SIGTERM and SIGHUP only set a flag; the run looks at it between
// points, ends with every line it wrote whole, and the program then ends
// through the same signal so that callers still see how it stopped.
#pragma once

namespace tesserant::batch {

// Installs the handlers (once, at the start of main).
void installStopHandlers();

// Whether a stop was asked for since the handlers were installed.
bool stopRequested();

// Ends the program through the signal that asked it to stop; does nothing
// when none did.
void endThroughStopSignal();

}  // namespace tesserant::batch
