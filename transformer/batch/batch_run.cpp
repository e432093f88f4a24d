// SPDX-License-Identifier: MIT
#include "transformer/batch/batch_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <variant>

#include "common/file_extension.h"
#include "common/text_format.h"
#include "transformer/batch/console_prompts.h"
#include "transformer/batch/format_command.h"
#include "transformer/batch/stop_signals.h"
#include "transformer/formats/format_run.h"
#include "transformer/grid/grid_state.h"
#include "transformer/platform/fake_text_viewer.h"
#include "transformer/platform/memory_settings_store.h"
#include "transformer/workflow/datum_sides.h"
#include "transformer/workflow/point_file_run.h"
#include "transformer/workflow/program_files.h"

namespace tesserant::batch {

namespace {

// Failed points listed on standard error when there is no log.
constexpr std::int64_t kListedFailures = 20;

// The run's log: the --log file when one was given, and a copy of what the
// grid's opening wrote, to show when the grid cannot be used.
class BatchLog : public tesserant::platform::LogSink {
  public:
    BatchLog(ConsolePrompts& prompts, ProgramFiles* file) : prompts_(prompts), file_(file) {}

    void appendToLog(const std::string& text) override {
        record(text);
        if (echo) {
            prompts_.clearProgress();
            *echo << text;
            echo->flush();
        }
    }
    // The message is on the console already; only the log gets its copy.
    void reportAndLog(const std::string& text, tesserant::platform::MessageIcon icon) override {
        prompts_.showMessage(text, icon);
        record("\n## " + text + "\n\n");
    }

    bool capturing = false;
    std::string captured;
    // --verbose: the log's text is shown here as well.
    std::ostream* echo = nullptr;

  private:
    void record(const std::string& text) {
        if (file_) file_->appendToLog(text);
        if (capturing) captured += text;
    }

    ConsolePrompts& prompts_;
    ProgramFiles* file_;
};

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Prints the lines of the grid's log that say what went wrong.
void explainGrid(std::ostream& err, const std::string& log) {
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(start, end - start);
        if (line.rfind("* ", 0) == 0) err << line.substr(2) << '\n';
        start = end + 1;
    }
}

// Opens and checks a grid as the desktop program does at its start. False,
// with what went wrong on `err`, when it cannot be used.
bool openGrid(tesserant::grid::GridState& grid, const std::string& path, BatchLog& log,
              std::ostream& err) {
    std::string extension = common::lowerExtension(path);
    if (extension == "asc") {
        grid.gridFormat = tesserant::grid::kFormatAscii;
    } else if (extension == "gsb") {
        grid.gridFormat = tesserant::grid::kFormatBinary;
    } else {
        err << "Error: Invalid extension: file format unknown. The grid file must end in .gsb "
               "or .asc: "
            << path << '\n';
        return false;
    }
    tesserant::grid::splitGridPath(path, grid.gridPath, grid.gridFileName);
    const size_t start = log.captured.size();
    log.capturing = true;
    grid.openGridFile();
    if (grid.gridState == tesserant::grid::kGridOpened) grid.readGridHeaders();
    log.capturing = false;
    if (!grid.gridTable) {
        explainGrid(err, log.captured.substr(start));
        err << "Error: the grid file " << path << " cannot be used.\n";
        return false;
    }
    return true;
}

// The datum chain of a table, stream or GIS run: the ends, and the sides
// made from any datum a layer's CRS may name.
std::shared_ptr<const tesserant::formats::ChainChoice> chainChoice(
    const BatchOptions& options, std::shared_ptr<const tesserant::engine::Grid> agdGrid,
    std::shared_ptr<const tesserant::engine::Grid> gda2020Grid) {
    auto choice = std::make_shared<tesserant::formats::ChainChoice>();
    choice->from = options.fromDatum;
    choice->to = options.toDatum;
    choice->fromGiven = options.fromGiven;
    choice->fromZone = options.fromZone;
    choice->toZone = options.toZone;
    choice->ellipsoidalHeight = options.ellipsoidalHeight;
    choice->sidesFrom = [&options, agdGrid, gda2020Grid](tesserant::datum::DatumId from,
                                                         std::string& error) {
        SidesSpec spec;
        spec.first = from;
        spec.second = options.toDatum;
        // A layer's own datum keeps --from's zone only when it is --from's.
        spec.firstZone = from == options.fromDatum ? options.fromZone : -1;
        spec.secondZone = options.toZone;
        const bool atrf = (from == tesserant::datum::DatumId::Atrf2014) !=
                          (options.toDatum == tesserant::datum::DatumId::Atrf2014);
        if (atrf && options.epoch == 0.0) {
            error = "--epoch YYYY.Y is needed with atrf2014 (the date of the ATRF2014 coordinates)";
            return std::shared_ptr<const DatumSides>();
        }
        if (atrf) spec.epoch = options.epoch;
        spec.ellipsoidalHeight = options.ellipsoidalHeight;
        spec.agdGrid = agdGrid;
        spec.gda2020Grid = gda2020Grid;
        return makeDatumSides(spec, error);
    };
    return choice;
}

}  // namespace

namespace {

int runWithPrompts(const BatchOptions& options, ConsolePrompts& prompts, std::istream& in,
                   std::ostream& out, std::ostream& err, bool showProgress) {
    prompts.answerYes = !options.refuseObsolete;
    tesserant::platform::FakeTextViewer viewer;
    std::unique_ptr<ProgramFiles> logFile;
    if (!options.logPath.empty()) {
        // Creating the log empties it: it must not be a file the command reads
        // or writes.
        for (const std::string& other : {options.gridPath, options.inputPath, options.outputPath}) {
            if (!other.empty() && other != "-" && sameFile(options.logPath, other)) {
                err << "Error: the log file must not be the grid or a point file.\n";
                return kExitCannotRun;
            }
        }
        logFile = std::make_unique<ProgramFiles>(prompts, viewer, "", "");
        if (!logFile->createLogAt(options.logPath)) return kExitCannotRun;
    }
    BatchLog log(prompts, logFile.get());
    if (options.verbose) log.echo = &err;

    // The grid, opened and checked as at the desktop program's start.
    tesserant::platform::MemorySettingsStore settings;
    tesserant::grid::GridState grid(prompts, settings, log);
    if (!options.gridPath.empty() && !openGrid(grid, options.gridPath, log, err)) {
        return kExitCannotRun;
    }

    if (options.action == BatchAction::Summary) {
        out << log.captured;
        out.flush();
        return out.good() ? kExitAllTransformed : kExitCannotRun;
    }
    if (options.action == BatchAction::Export) {
        // Creating the export file first empties it: it must not be the grid
        // being read.
        if (sameFile(options.gridPath, options.exportPath)) {
            err << "Error: the export file must not be the grid file itself.\n";
            return kExitCannotRun;
        }
        prompts.saveFileAnswer = options.exportPath;
        prompts.problemShown = false;
        grid.exportGridFile();
        return prompts.problemShown ? kExitCannotRun : kExitAllTransformed;
    }

    // Other datums: the chain from --from to --to, checked before any point
    // is read. A GIS layer's CRS may name the datum to start from instead.
    TransformContext context;
    context.grid = grid.handles();
    std::shared_ptr<const tesserant::formats::ChainChoice> chain;
    if (options.datumChain) {
        tesserant::grid::GridState gda2020Grid(prompts, settings, log);
        gda2020Grid.role = tesserant::grid::GridRole::Gda94ToGda2020;
        if (!options.gda2020GridPath.empty() &&
            !openGrid(gda2020Grid, options.gda2020GridPath, log, err)) {
            return kExitCannotRun;
        }
        chain = chainChoice(options, engineGrid(grid), engineGrid(gda2020Grid));
        if (options.format != kBatchGis || options.fromGiven) {
            std::string error;
            context.sides = chain->sidesFrom(options.fromDatum, error);
            if (!context.sides) {
                err << "Error: " << error << '\n';
                return kExitCannotRun;
            }
        }
    }

    if (options.format >= kBatchTable)
        return runFormatCommand(options, grid.handles(), chain, context.sides, prompts, log, in,
                                out, err);

    // The point file run.
    PointFileRun run(context, prompts, log);
    run.inputFormat = options.format;
    run.inputCoordType = options.inputType;
    run.outputCoordType = options.outputType;
    run.showAccuracy = options.showAccuracy;
    run.outputHeader = options.outputHeader;
    run.threads = options.threadCount();

    const bool fromStdin = options.inputPath == "-";
    const bool toStdout = options.outputPath == "-";
    if (!fromStdin && !toStdout && sameFile(options.inputPath, options.outputPath)) {
        err << "Error: Input and output files must be different.\n";
        return kExitCannotRun;
    }
    prompts.exclamationEndsRun = true;
    if (fromStdin) {
        run.usePointInputStream(in, "standard input");
    } else {
        run.inputFilePath = options.inputPath;
        if (!run.openPointInputFile()) return kExitCannotRun;
    }
    if (toStdout) {
        run.usePointOutputStream(out, "standard output");
    } else {
        run.outputFilePath = options.outputPath;
        if (!run.openPointOutputFile()) return kExitCannotRun;
    }
    prompts.exclamationEndsRun = false;
    if (showProgress) {
        run.progress = [&prompts](std::int64_t lines) {
            prompts.showProgress(common::format("line %lld ...", static_cast<long long>(lines)));
        };
    }
    run.stopRequested = stopRequested;
    // Without a log the failed points are told on standard error, the first
    // ones in full.
    std::int64_t failedPoints = 0;
    if (!logFile) {
        run.pointFailed = [&](std::int64_t line, const std::string& name,
                              const std::string& reason) {
            if (++failedPoints > kListedFailures) return;
            std::string shown = name;
            while (!shown.empty() && shown.back() == ' ') shown.pop_back();
            prompts.showMessage(common::format("line %lld (%s): %s", static_cast<long long>(line),
                                               shown.c_str(), reason.c_str()),
                                tesserant::platform::MessageIcon::Information);
        };
    }
    context.lastDirection = 0;
    PointFileCounts counts = run.runPointFile(options.direction);
    if (failedPoints > kListedFailures) {
        prompts.showMessage(common::format("\u2026 and %lld more (use --log FILE for all)",
                                           static_cast<long long>(failedPoints - kListedFailures)),
                            tesserant::platform::MessageIcon::Information);
    }
    prompts.clearProgress();
    if (toStdout) out.flush();
    if (!counts.ran) return kExitCannotRun;
    if (counts.interrupted) {
        err << "Stopped: the output holds the points read before the stop, each line whole.\n";
        return kExitCannotRun;
    }
    if (counts.outputFailed || (toStdout && !out.good())) {
        err << "Error: the output could not be written.\n";
        return kExitCannotRun;
    }
    return counts.failures == 0 ? kExitAllTransformed : kExitSomeFailed;
}

}  // namespace

int runBatch(const BatchOptions& options, std::istream& in, std::ostream& out, std::ostream& err,
             bool showProgress) {
    ConsolePrompts prompts(err);
    prompts.holdInformation = options.quiet;
    int status = runWithPrompts(options, prompts, in, out, err, showProgress && !options.quiet);
    if (status != kExitAllTransformed) prompts.showHeldInformation();
    return status;
}

}  // namespace tesserant::batch
