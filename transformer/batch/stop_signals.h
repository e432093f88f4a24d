// SPDX-License-Identifier: MIT
// Ctrl-C and termination requests during a run of tesserant-batch.
//
// Killed in the middle of writing, the output could end in half a line. So
// SIGINT, SIGTERM and SIGHUP only set a flag; the run looks at it between
// points and ends without moving its output under its name (an output
// written straight into a pipe or device ends with every line whole), and
// the program then ends through the same signal so that callers still see
// how it stopped. Once the output is under its name the run is done: the
// program ends as the run says.
#pragma once

namespace tesserant::batch {

// Installs the handlers (once, at the start of main).
void installStopHandlers();

// Whether a stop was asked for since the handlers were installed.
bool stopRequested();

// The output is in place under its name: the run has done its work, and a
// stop asked for from now on no longer changes how the program ends.
void passCommitPoint();

// Ends the program through the signal that asked it to stop; does nothing
// when none did, or once the commit point is passed.
void endThroughStopSignal();

}  // namespace tesserant::batch
