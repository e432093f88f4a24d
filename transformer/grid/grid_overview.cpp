// SPDX-License-Identifier: MIT
// Reading the datum records of the overview header. Binary: every record is
// 16 bytes (8-byte name, value), except that the unpadded layout's three
// integer records are 12; ASCII: one record per line, value from column 9.
#include "transformer/grid/grid_overview.h"

#include <cctype>
#include <cmath>
#include <cstdint>

#include "common/text_format.h"
#include "transformer/grid/ascii_grid_reader.h"
#include "transformer/grid/ascii_record.h"
#include "transformer/grid/grid_layout.h"

namespace tesserant::grid {

namespace {

// Semi-major and semi-minor axes in metres; near matches a value within kAxisTolerance.
constexpr double kGrs80Major = 6378137.0;
constexpr double kGrs80Minor = 6356752.314140;
constexpr double kAnsMajor = 6378160.0;
constexpr double kAnsMinor = 6356774.719195;
constexpr double kAxisTolerance = 0.001;

// Record order after GS_TYPE and VERSION.
enum Record { SystemFrom, SystemTo, MajorFrom, MinorFrom, MajorTo, MinorTo, RecordCount };

bool near(double value, double expected) {
    return std::fabs(value - expected) < kAxisTolerance;
}

// Trailing blanks removed; bytes that are not printable shown as '?', since
// the text goes into the log as it is.
std::string trimmed(const char* text) {
    // Bytes of 0x80 and above become '?' whether char is signed (below 0x20) or unsigned (above
    // 0x7e).
    std::string s(text);
    for (char& c : s) {
        if (c != '\0' && (c < 0x20 || c > 0x7e)) c = '?';
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

}  // namespace

// True only when both the source and target axes match GRS80.
bool GridOverview::betweenGrs80Datums() const {
    return near(majorFrom, kGrs80Major) && near(minorFrom, kGrs80Minor) &&
           near(majorTo, kGrs80Major) && near(minorTo, kGrs80Minor);
}

std::string ellipsoidName(double major, double minor) {
    if (near(major, kGrs80Major) && near(minor, kGrs80Minor)) return "GRS80";
    if (near(major, kAnsMajor) && near(minor, kAnsMinor)) return "ANS";
    // Other axes are shown to three decimals, such as "a 6378388.000 b 6356911.946".
    return common::format("a %.3f b %.3f", major, minor);
}

GridOverview readGridOverview(const GridFile& file, bool isBinary, bool padded) {
    char texts[2][9] = {};
    double axes[4] = {};
    if (isBinary) {
        // SYSTEM_F follows NUM_OREC, NUM_SREC, NUM_FILE, GS_TYPE and VERSION.
        const std::int64_t first = (padded ? 3 * 16 : 3 * 12) + 2 * 16;
        for (int r = 0; r < RecordCount; ++r) {
            unsigned char bytes[16] = {};
            // Reading stops at the first record past the end of the file; the records not read
            // keep empty names and zero axes.
            if (!file.readAt(first + 16 * r, bytes, sizeof bytes)) break;
            if (r <= SystemTo) {
                // Only 8 characters are copied, so the ninth byte of the zero-initialised array
                // still ends the string.
                for (int i = 0; i < 8; ++i) texts[r][i] = static_cast<char>(bytes[8 + i]);
            } else {
                axes[r - MajorFrom] = littleEndianDouble(bytes + 8);
            }
        }
    } else {
        std::int64_t offset = 0;
        std::string line;
        // The first five lines come before SYSTEM_F and are skipped. readLineAt leaves the read
        // position alone, so the offset is moved by hand past each line, newline included.
        for (int lineIndex = 0; lineIndex < 5 + RecordCount; ++lineIndex) {
            if (!file.readLineAt(offset, line, kAsciiLineLimit)) break;
            offset += static_cast<std::int64_t>(line.size());
            const int r = lineIndex - 5;
            if (r < 0) continue;
            if (r <= SystemTo) {
                asciiText(line, texts[r]);
            } else {
                axes[r - MajorFrom] = asciiDouble(line);
            }
        }
    }
    GridOverview overview;
    overview.systemFrom = trimmed(texts[0]);
    overview.systemTo = trimmed(texts[1]);
    // An axis that is not finite becomes 0.0, which no ellipsoid comparison matches.
    overview.majorFrom = std::isfinite(axes[0]) ? axes[0] : 0.0;
    overview.minorFrom = std::isfinite(axes[1]) ? axes[1] : 0.0;
    overview.majorTo = std::isfinite(axes[2]) ? axes[2] : 0.0;
    overview.minorTo = std::isfinite(axes[3]) ? axes[3] : 0.0;
    return overview;
}

// Only letters and digits are kept, in upper case: "ahd-71" becomes "AHD71" and matches the AHD
// prefix, and "Geoid 09" contains GEOID.
bool systemNamesHeights(std::string_view system) {
    std::string name;
    for (char c : system) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) name += static_cast<char>(std::toupper(u));
    }
    // rfind from position 0 matches only at the start, so this is a prefix test.
    auto startsWith = [&name](std::string_view prefix) { return name.rfind(prefix, 0) == 0; };
    return startsWith("AHD") || startsWith("AVWS") || startsWith("AGQG") || startsWith("EGM") ||
           name.find("GEOID") != std::string::npos || name.find("HEIGHT") != std::string::npos;
}

// A height system named on either side is enough.
bool GridOverview::namesHeights() const {
    return systemNamesHeights(systemFrom) || systemNamesHeights(systemTo);
}

}  // namespace tesserant::grid
