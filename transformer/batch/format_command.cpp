// SPDX-License-Identifier: MIT
#include "transformer/batch/format_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "common/text_format.h"
#include "transformer/batch/batch_run.h"
#include "transformer/batch/stop_signals.h"
#include "transformer/formats/gis_layers.h"
#include "transformer/formats/grid_source_datum.h"
#include "transformer/formats/point_shift.h"
#include "transformer/formats/staged_output.h"
#include "transformer/formats/table_run.h"
#include "transformer/formats/xyz_run.h"

namespace tesserant::batch {

namespace {

using tesserant::platform::MessageIcon;

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool fileExists(const std::string& path) {
    struct stat s;
    return ::stat(path.c_str(), &s) == 0;
}

// An existing output that is neither a file nor a folder: /dev/null, a
// named pipe, a terminal. It is written as it is; moving a finished file
// over its name would replace it.
bool isDeviceOrPipe(const std::string& path) {
    struct stat s;
    return ::stat(path.c_str(), &s) == 0 && !S_ISREG(s.st_mode) && !S_ISDIR(s.st_mode);
}

tesserant::formats::FormatSettings settingsFrom(const BatchOptions& o, std::ostream& err,
                                                ConsolePrompts& prompts,
                                                tesserant::platform::LogSink& log) {
    tesserant::formats::FormatSettings s;
    s.direction = o.direction;
    s.directionGiven = o.directionGiven;
    s.mapGrid = o.inputTypeGiven && o.inputType == 0;
    s.mapGridGiven = o.inputTypeGiven;
    s.delimiter = o.delimiter;
    s.columns = o.columns;
    s.showAccuracy = o.showAccuracy;
    s.outputDriver = o.outputDriver.empty() ? tesserant::formats::gisDriverForPath(o.outputPath)
                                            : o.outputDriver;
    s.gridSourceDatum = tesserant::formats::gridSourceDatum(o.gridPath);
    s.reportFailure = [&err, &log, &prompts](const std::string& text) {
        prompts.clearProgress();
        err << "Not transformed: " << text << '\n';
        log.appendToLog("* Not Transformed: " + text + "\n");
    };
    s.warn = [&log](const std::string& text) { log.reportAndLog(text, MessageIcon::Exclamation); };
    s.stopRequested = stopRequested;
    s.threads = o.threadCount();
    return s;
}

// "N points were successfully transformed. M points could not be
// transformed.", as the point files say it, with the layout's own noun.
void showCounts(const tesserant::formats::FormatCounts& counts, const char* noun,
                ConsolePrompts& prompts, tesserant::platform::LogSink& log) {
    std::string box;
    if (counts.successes != 0)
        box += common::format("%lld %s were successfully transformed. ",
                              static_cast<long long>(counts.successes), noun);
    if (counts.failures != 0)
        box += common::format("%lld %s could not be transformed.",
                              static_cast<long long>(counts.failures), noun);
    if (box.empty()) box = common::format("No %s were found.", noun);
    log.appendToLog("\n" + box + "\n");
    prompts.showMessage(box, MessageIcon::Information);
}

}  // namespace

int runFormatCommand(const BatchOptions& o, const tesserant::grid::GridHandles& grid,
                     std::shared_ptr<const tesserant::formats::ChainChoice> chain,
                     std::shared_ptr<const DatumSides> sides, ConsolePrompts& prompts,
                     tesserant::platform::LogSink& log, std::istream& in, std::ostream& out,
                     std::ostream& err) {
    const bool fromStdin = o.inputPath == "-", toStdout = o.outputPath == "-";
    auto fail = [&](const std::string& text) {
        log.reportAndLog(text, MessageIcon::Stop);
        return kExitCannotRun;
    };
    if (!fromStdin && !fileExists(o.inputPath))
        return fail("The input file: " + o.inputPath + " does not exist.");
    if (!fromStdin && !toStdout && sameFile(o.inputPath, o.outputPath))
        return fail("Input and output files must be different.");
    const bool direct = toStdout || isDeviceOrPipe(o.outputPath);
    if (direct && !toStdout && o.format == kBatchGis)
        return fail("GIS layers are written as files: " + o.outputPath + " is not one.");

    tesserant::formats::FormatSettings settings = settingsFrom(o, err, prompts, log);
    // Lines typed at a terminal are answered one by one, as cs2cs does.
    settings.lineByLine = fromStdin && ::isatty(STDIN_FILENO) == 1;
    settings.chain = std::move(chain);
    settings.sides = sides;
    tesserant::formats::PointShifter shifter(grid, prompts, log);
    shifter.setSides(std::move(sides));
    tesserant::formats::FormatCounts counts;
    tesserant::formats::StagedOutput staged;
    std::string error;
    if (!direct && !staged.begin(o.outputPath, error)) return fail(error);
    log.appendToLog(common::format("\nOpened point file to be transformed (%s).\n",
                                   fromStdin ? "standard input" : o.inputPath.c_str()));
    const char* noun = o.format == kBatchGis ? "features" : "points";

    bool ran = false;
    if (o.format == kBatchGis) {
        ran = tesserant::formats::runGisLayers(settings, shifter, o.inputPath, staged.stagedPath(),
                                               counts, error);
    } else {
        std::ifstream inputFile;
        if (!fromStdin) {
            inputFile.open(o.inputPath, std::ios::binary);
            if (!inputFile.is_open()) return fail("Could not open input file: " + o.inputPath);
        }
        std::ofstream outputFile;
        if (!toStdout) {
            outputFile.open(direct ? o.outputPath : staged.stagedPath(),
                            std::ios::binary | std::ios::trunc);
            if (!outputFile.is_open())
                return fail("Could not create file for the output of the transformed points: " +
                            o.outputPath);
        }
        std::istream& input = fromStdin ? in : inputFile;
        std::ostream& output = toStdout ? out : outputFile;
        const tesserant::formats::ShiftServices services{grid, prompts, log};
        ran = o.format == kBatchTable
                  ? tesserant::formats::runTable(settings, services, input, output, counts, error)
                  : tesserant::formats::runXyz(settings, services, input, output, counts, error);
        if (ran && !toStdout) {
            outputFile.close();
            if (!outputFile) {
                ran = false;
                error = "the output could not be written";
            }
        }
    }
    if (!ran) return fail(error);
    if (counts.interrupted) {
        err << (direct ? "Stopped: the output holds the points read before the stop.\n"
                       : "Stopped: no output was written.\n");
        log.appendToLog("\nStopped before the end of the input.\n");
        return kExitCannotRun;
    }
    if (!direct) {
        if (!staged.commit(error)) return fail(error);
        log.appendToLog(common::format("Wrote %s.\n", o.outputPath.c_str()));
    }
    showCounts(counts, noun, prompts, log);
    return counts.failures == 0 ? kExitAllTransformed : kExitSomeFailed;
}

}  // namespace tesserant::batch
