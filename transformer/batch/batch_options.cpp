// SPDX-License-Identifier: MIT
#include "transformer/batch/batch_options.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tesserant::batch {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool readType(const std::string& text, int& type) {
    if (text.size() != 1 || text[0] < '0' || text[0] > '3') return false;
    type = text[0] - '0';
    return true;
}

std::string extensionOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return lower(path.substr(dot + 1));
}

}  // namespace

bool parseBatchOptions(const std::vector<std::string>& args, BatchOptions& o, std::string& error) {
    std::vector<std::string> positional;
    bool summary = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options that take a value accept "--name value" and "--name=value".
        std::string name = a, value;
        bool hasValue = false;
        if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos) {
            name = a.substr(0, a.find('='));
            value = a.substr(a.find('=') + 1);
            hasValue = true;
        }
        auto take = [&](std::string& out) {
            if (hasValue) {
                out = value;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (name == "--help" || name == "-h") {
            o.action = BatchAction::Help;
            return true;
        } else if (name == "--grid") {
            if (!take(o.gridPath)) return false;
        } else if (name == "--to") {
            std::string v;
            if (!take(v)) return false;
            v = lower(v);
            if (v == "gda94") {
                o.direction = 1;
            } else if (v == "agd") {
                o.direction = -1;
            } else {
                error = "--to must be gda94 or agd, not \"" + v + "\"";
                return false;
            }
        } else if (name == "--format") {
            std::string v;
            if (!take(v)) return false;
            v = lower(v);
            if (v == "dat") {
                o.format = 0;
            } else if (v == "csv") {
                o.format = 1;
            } else {
                error = "--format must be dat or csv, not \"" + v + "\"";
                return false;
            }
        } else if (name == "--input-type" || name == "--output-type") {
            std::string v;
            if (!take(v)) return false;
            if (!readType(v, name == "--input-type" ? o.inputType : o.outputType)) {
                error = name + " must be 0, 1, 2 or 3, not \"" + v + "\"";
                return false;
            }
        } else if (name == "--log") {
            if (!take(o.logPath)) return false;
        } else if (name == "--export") {
            if (!take(o.exportPath)) return false;
            o.action = BatchAction::Export;
        } else if (name == "--summary") {
            summary = true;
        } else if (name == "--refuse-obsolete") {
            o.refuseObsolete = true;
        } else if (name == "--no-accuracy") {
            o.showAccuracy = false;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option " + a;
            return false;
        } else {
            positional.push_back(a);
        }
    }
    if (o.gridPath.empty()) {
        error = "--grid FILE is required";
        return false;
    }
    if (summary && o.action == BatchAction::Export) {
        error = "--summary and --export cannot be used together";
        return false;
    }
    if (summary) o.action = BatchAction::Summary;
    if (o.action != BatchAction::Transform) {
        if (!positional.empty()) {
            error = "unexpected argument " + positional.front();
            return false;
        }
        return true;
    }
    if (positional.size() != 2) {
        error = "give the INPUT and OUTPUT point files (- for standard input or output)";
        return false;
    }
    o.inputPath = positional[0];
    o.outputPath = positional[1];
    if (o.format < 0) {
        std::string extension = extensionOf(o.inputPath);
        if (extension == "dat") {
            o.format = 0;
        } else if (extension == "csv") {
            o.format = 1;
        } else {
            error = "cannot tell the layout of " + o.inputPath + ": give --format dat or csv";
            return false;
        }
    }
    return true;
}

std::string batchHelpText() {
    return R"(tesserant-batch - move a file of points between AGD66/AGD84 and GDA94 with an
NTv2 grid shift file, as the Tesserant desktop program does.

Usage:
  tesserant-batch --grid FILE [options] INPUT OUTPUT
  tesserant-batch --grid FILE --summary
  tesserant-batch --grid FILE --export OUTPUT

  INPUT, OUTPUT      point files; - reads standard input or writes standard output
  --grid FILE        NTv2 grid shift file (.gsb binary or .asc text)
  --to gda94|agd     direction: AGD to GDA94 (default) or GDA94 to AGD
  --format dat|csv   layout of the point file; taken from INPUT's extension
                     (.dat or .csv) when not given. The output has the same layout.
  --input-type N     how INPUT gives its coordinates (default 1)
  --output-type N    how OUTPUT gives them (default 1)
                       0  map grid: easting, northing and zone (AMG/MGA)
                       1  latitude and longitude as degrees, minutes, seconds
                       2  latitude and longitude in decimal degrees
                       3  latitude and longitude as ddd.mmssss
  --log FILE         write the run's log (every point that failed, and why)
  --no-accuracy      leave the two accuracy columns off the output lines
  --refuse-obsolete  refuse a grid in the old unpadded binary layout
                     (it is used with a warning otherwise)
  --summary          list the grid's sub-grids
  --export OUTPUT    write the grid in the other NTv2 layout (binary <-> text)
  --help             this text

Point files start with a header: any lines, ended by one empty line. Each
later line is one point. DAT layout (fixed columns): name in columns 1-10,
first value 12-27, second value 28-43, height 44-52, zone 53-55, description
60-84. Latitudes in DAT files are always south. CSV layout: name, first value
(three fields for type 1), second value, height, zone, a spare field, then
the description. A map grid point needs its zone.

Example: AGD66 degrees-minutes-seconds to GDA94 decimal degrees, with a log:
  tesserant-batch --grid AGD66_GDA94.gsb --to gda94 --input-type 1 \
      --output-type 2 --log run.log points.dat points_gda94.dat

Exit status: 0 every point transformed; 1 some points were not (see the log);
2 wrong command line, or the grid or a file could not be used.
)";
}

}  // namespace tesserant::batch
