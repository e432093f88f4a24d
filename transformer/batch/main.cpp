// SPDX-License-Identifier: MIT
// tesserant-batch: the transformer's point-file run from the command line.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "transformer/batch/batch_options.h"
#include "transformer/batch/batch_run.h"
#include "transformer/batch/stop_signals.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    tesserant::batch::BatchOptions options;
    std::string error;
    if (!tesserant::batch::parseBatchOptions(args, options, error)) {
        std::cerr << "tesserant-batch: error: " << error << "\n"
                  << "Try 'tesserant-batch --help' for how to use it.\n";
        return tesserant::batch::kExitCannotRun;
    }
    if (options.action == tesserant::batch::BatchAction::Help) {
        std::cout << tesserant::batch::batchHelpText();
        return 0;
    }
    if (options.action == tesserant::batch::BatchAction::Version) {
        std::cout << tesserant::batch::batchVersionText();
        return 0;
    }
    tesserant::batch::installStopHandlers();
    int status = tesserant::batch::runBatch(options, std::cin, std::cout, std::cerr,
                                            ::isatty(STDERR_FILENO) == 1);
    std::cout.flush();
    tesserant::batch::endThroughStopSignal();
    return status;
}
