// SPDX-License-Identifier: MIT
// Choosing a saved point for a `*` answer: by number, or from pages of 40
// points shown in two columns.
#pragma once

#include "calculator/console/point_store.h"

namespace zonark::console {

struct Calculator;

// Answers an input line that begins with `?` (the reader's form of `*`):
// "?n" recalls point n of the form's table; no number or one outside the
// table shows the pages and redraws the menu afterwards. Leaves in the input
// line the recall text, "?" when nothing was chosen, or "No saved
// coordinates to select" when the table is empty.
void selectForRecall(Calculator& calc, RecallForm form);

// Shows the points of a table (Grid, Geographic, VicGrid or PseudoAmg of the
// current mode) page by page; returns the number chosen, or 0 when the user
// leaves with Enter alone (or input ends).
int pageList(Calculator& calc, PointKind kind, int count);

}  // namespace zonark::console
