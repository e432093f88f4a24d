// SPDX-License-Identifier: MIT
// The command line of tesserant-batch.
#pragma once

#include <string>
#include <vector>

#include "transformer/datum/datum_id.h"

namespace tesserant::batch {

enum class BatchAction { Transform, Summary, Export, Help, Version };

struct BatchOptions {
    BatchAction action = BatchAction::Transform;
    std::string gridPath;
    int direction = 1;  // 1 to GDA94, -1 to AGD
    int format = -1;    // 0 DAT, 1 CSV; -1 = from the input's extension
    int inputType = 1;  // coordinate types 0-3
    int outputType = 1;
    std::string logPath;
    std::string inputPath;   // "-" = standard input
    std::string outputPath;  // "-" = standard output
    std::string exportPath;
    bool refuseObsolete = false;
    bool showAccuracy = true;
    // The DAT/CSV output without its banner block (point lines only).
    bool outputHeader = true;
    // Counts only when something went wrong; warnings and errors always.
    bool quiet = false;
    // Everything the log receives is also shown on standard error.
    bool verbose = false;

    // --from with --to naming datums or EPSG codes, --gda2020-grid, --epoch
    // or --3d: the points go through a datum chain instead of the grid alone
    // (`direction` then stays 1, from fromDatum to toDatum).
    bool datumChain = false;
    datum::DatumId fromDatum = datum::DatumId::Agd66;
    datum::DatumId toDatum = datum::DatumId::Gda94;
    // The zone a map grid EPSG code fixes; -1 when none.
    int fromZone = -1;
    int toZone = -1;
    double epoch = 0.0;
    std::string gda2020GridPath;
    bool ellipsoidalHeight = false;
};

// Reads the arguments (without the program name). False with `error` set on
// a usage error.
bool parseBatchOptions(const std::vector<std::string>& args, BatchOptions& options,
                       std::string& error);

// The text of --help.
std::string batchHelpText();

// The line --version prints.
std::string batchVersionText();

}  // namespace tesserant::batch
