// SPDX-License-Identifier: MIT
// The interactive lines of keyboard transformations and the results file.
#include "transformer/workflow/interactive_output.h"

#include "transformer/workflow/datum_sides.h"

#include "common/text_format.h"
#include "transformer/workflow/coordinate_pair.h"
#include "transformer/workflow/program_files.h"

namespace tesserant {

namespace {

// A point's height and its kind: "%9.3f %-4s ", blanks without a height.
void appendHeight(std::string& line, double height, const std::string& kind) {
    if (height < -998.0) {
        line += common::format("%9s %-4s ", "", "");
    } else {
        line += common::format("%9.3f %-4s ", height, kind.c_str());
    }
}

}  // namespace

InteractiveOutput::InteractiveOutput(TransformContext& context, tesserant::platform::LogSink& log,
                                     PointNamePrompt* namePrompt, Clock clock)
    : context_(context), log_(log), namePrompt_(namePrompt), clock_(std::move(clock)) {}

void InteractiveOutput::openResultsFile() {
    if (results_.is_open()) results_.close();
    results_.clear();
    if (!resultsFileOpen || resultsFilePath.empty()) return;
    results_.open(resultsFilePath, std::ios::out | std::ios::trunc);
    if (!results_.is_open()) {
        results_.setstate(std::ios::badbit);
        log_.reportAndLog(
            common::format("Could not create results file: %s", resultsFilePath.c_str()),
            tesserant::platform::MessageIcon::Exclamation);
        return;
    }
    std::string stamp = ctimeText(clock_());
    std::string x = common::format("%-7s %-12s %-14s", "Datum", "Lat / East", "Long / North");
    results_ << "\n** " << sidesText(context_.sides.get(), "<<-->>")
             << " Coordinate Transformation Results **"
             << "\n\n";
    results_ << common::format("Results file created: %s\n", stamp.c_str()) << "\n\n";
    results_ << common::format("%29s %-15s  | %21s", "", "Input", "Output") << "\n";
    results_ << common::format("%-10s ", "Point") << x << " | " << x << "Zone"
             << " Accuracy m."
             << "\n";
    results_ << std::string(47, '-') << "+" << std::string(51, '-') << "\n";
    results_.flush();
}

std::string InteractiveOutput::nextPointName() {
    switch (namingMode) {
        case NamingMode::Prompt: {
            if (namePrompt_ == nullptr) return "";
            std::optional<std::string> name = namePrompt_->askPointName();
            return name ? *name : "";
        }
        case NamingMode::AutoIncrement:
            return common::format("%s%d", defaultString.c_str(), context_.keyboardPointCounter);
        case NamingMode::None:
        default:
            return "";
    }
}

void InteractiveOutput::writeKeyboardResult(int code, int displayInputType, int displayOutputType) {
    TransformContext& c = context_;
    const bool toGda94 = c.lastDirection == kToGda94;
    std::string line;
    line += c.sideLabel(!toGda94);
    line += " ";
    PointRecord input = c.inputPoint;
    writeCoordinatePair(line, c, displayInputType, !toGda94, " ", input);
    const bool heights = !firstHeights.empty() && !secondHeights.empty();
    if (heights) appendHeight(line, input.height, toGda94 ? firstHeights : secondHeights);
    if (code == tesserant::grid::ShiftOutsideGrids) {
        line += c.geoidFailure == engine::Reason::OutsideGeoid
                    ? ": Point is outside the extents of the geoid model.\n"
                    : ": Point is outside the extents of the transformation grid.\n";
    } else if (code == tesserant::grid::ShiftFailed) {
        line += c.geoidFailure == engine::Reason::GeoidDamaged
                    ? ": The geoid model gives no value for this point.\n"
                    : ": Interpolation function failed for this point.\n";
    } else {
        line += "| ";
        line += c.sideLabel(toGda94);
        line += " ";
        writeCoordinatePair(line, c, displayOutputType, toGda94, " ", c.outputPoint);
        if (heights) {
            appendHeight(line, c.outputPoint.height, toGda94 ? secondHeights : firstHeights);
        }
        if (c.outputPoint.zone < 0) {
            line += common::format("%2s", " ");
        } else {
            line += common::format("%2d", c.outputPoint.zone);
        }
        line += " ";
        if (c.latAccuracy < 0.0 || c.longAccuracy < 0.0) {
            line += common::format("%5s%5s", " *** ", " *** ");
        } else if (displayOutputType == kCoordProjection) {
            line += common::format(" %4.2f %4.2f", c.eastAccuracy, c.northAccuracy);
        } else {
            line += common::format(" %4.2f %4.2f", c.latAccuracy, c.longAccuracy);
        }
        // The height's accuracy: the geoid model's uncertainty at the point.
        if (heights) {
            line += c.heightAccuracy < 0.0 || c.outputPoint.height < -998.0
                        ? common::format("%5s", " *** ")
                        : common::format(" %4.2f", c.heightAccuracy);
        }
        line += "\n";
    }

    if (resultsFileOpen) {
        // The name is asked for even when the results file could not be
        // created; the line is then dropped with it.
        std::string name = nextPointName();
        if (results_.good()) {
            results_ << common::format("%-10s", name.c_str()) << " " << line;
            results_.flush();
        }
    }
    if (defaultOutput_ && defaultOutput_->good()) {
        *defaultOutput_ << line;
        defaultOutput_->flush();
    }
}

}  // namespace tesserant
