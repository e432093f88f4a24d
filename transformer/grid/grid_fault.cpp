// SPDX-License-Identifier: MIT
#include "transformer/grid/grid_fault.h"

#include "transformer/grid/grid_input_error.h"

namespace tesserant::grid {

// Each fault kind maps to its own boxes and then returns; CellNotFound and None show nothing.
// NodeUnreadable shows the input-error box built from the fault's sub-grid and node, then the same
// "Error getting grid shifts" box that ShiftsNotNumbers shows alone.
void showGridFault(const GridFault& fault, platform::Prompts& prompts) {
    using platform::MessageIcon;
    switch (fault.kind) {
        case FaultKind::SubGridsAlike:
            prompts.showMessage("Location is same, grid file is corrupt ?",
                                MessageIcon::Exclamation);
            return;
        case FaultKind::NodeUnreadable:
            // The node index is narrowed from 64 bits to long for the location text.
            reportGridInputError(prompts, fault.subGrid, static_cast<long>(fault.node),
                                 "Could not seek to record in grid file.");
            prompts.showMessage("Error getting grid shifts", MessageIcon::Exclamation);
            return;
        case FaultKind::ShiftsNotNumbers:
            prompts.showMessage("Error getting grid shifts", MessageIcon::Exclamation);
            return;
        case FaultKind::CellNotFound:
        case FaultKind::None:
            return;
    }
}

}  // namespace tesserant::grid
