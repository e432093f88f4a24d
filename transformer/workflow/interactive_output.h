// SPDX-License-Identifier: MIT
// The lines of keyboard transformations: one per point in the default
// interactive output file and, once the user has chosen one, in the user's
// results file behind a point name; the results file's header; and how the
// point names are made.
#pragma once

#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "transformer/platform/log_sink.h"
#include "transformer/workflow/point_file_run.h"
#include "transformer/workflow/transform_context.h"

namespace tesserant {

enum class NamingMode { None, Prompt, AutoIncrement };

// The Enter a Point Name dialog: the typed name, or nothing when cancelled.
class PointNamePrompt {
  public:
    virtual ~PointNamePrompt() = default;
    virtual std::optional<std::string> askPointName() = 0;
};

class InteractiveOutput {
  public:
    InteractiveOutput(TransformContext& context, tesserant::platform::LogSink& log,
                      PointNamePrompt* namePrompt = nullptr, Clock clock = systemClock());

    // Set when the Interactive Output File dialog closes with OK; never
    // cleared while the program runs.
    bool resultsFileOpen = false;
    std::string resultsFilePath;
    NamingMode namingMode = NamingMode::None;
    std::string defaultString;
    // The kinds of the heights on the first and the second side as the
    // lines name them ("AHD", "ELL"); while empty the lines carry no
    // heights.
    std::string firstHeights;
    std::string secondHeights;

    // The default interactive output file's stream (ProgramFiles); lines go
    // nowhere until one is attached.
    void attachDefaultOutput(std::ostream* stream) { defaultOutput_ = stream; }

    // (Re)creates the results file with its header after its path changed;
    // "Could not create results file: %s" when it cannot.
    void openResultsFile();

    // The line of one keyboard transformation with result code 1, 2 or 3,
    // in the form's display types (0 projection, 1 DMS, 2 decimal degrees).
    void writeKeyboardResult(int code, int displayInputType, int displayOutputType);

    // The name of the results file's next line by the naming mode.
    std::string nextPointName();

  private:
    TransformContext& context_;
    tesserant::platform::LogSink& log_;
    PointNamePrompt* namePrompt_;
    Clock clock_;
    std::ostream* defaultOutput_ = nullptr;
    std::ofstream results_;
};

}  // namespace tesserant
