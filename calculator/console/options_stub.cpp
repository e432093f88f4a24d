// Stand-in until the options are built: every option is cancelled.
#include "calculator/console/options.h"

namespace zonark::console {

bool runOption(Calculator&, int, int) {
    return false;
}

}  // namespace zonark::console
