// SPDX-License-Identifier: MIT
// What the numbered options share: reading the values of an answer, the
// range tests, the result lines of converted points and the prompt dialogue.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calculator/console/point_store.h"
#include "calculator/geodesy/angles.h"

namespace zonark::console {

struct Calculator;

// Reads the values of an answer in a fixed order, as a list of printf-style
// conversions would ("%lf %lf %d"): each item skips leading blanks and
// converts; the first item that does not convert stops the reading, and it
// and every later item keep their absent marks. So a recalled point's
// "[  3]" ends the values.
class LineScanner {
  public:
    explicit LineScanner(const std::string& line) : pos_(line.c_str()) {}
    LineScanner(const LineScanner&) = delete;
    LineScanner& operator=(const LineScanner&) = delete;
    LineScanner& real(double& value);
    LineScanner& integer(int& value);

  private:
    const char* pos_;
    bool stopped_ = false;
};

// Parses and checks an answer; true when it is acceptable.
using AnswerCheck = std::function<bool(const std::string& line)>;

// Range tests; a NaN fails every one of them.
inline bool aboveUpTo(double value, double low, double high) {  // (low, high]
    return value > low && value <= high;
}
inline bool between(double value, double low, double high) {  // (low, high)
    return value > low && value < high;
}
inline bool fromTo(double value, double low, double high) {  // [low, high]
    return value >= low && value <= high;
}
inline bool isMapZone(int zone) {
    return zone >= 49 && zone <= 56;
}

// The checks of grid coordinates (AMG, MGA): east in (0, 1000000], north in
// (1000000, 10000000].
inline bool isGridEast(double east) {
    return aboveUpTo(east, 0.0, 1000000.0);
}
inline bool isNorth(double north) {
    return aboveUpTo(north, 1000000.0, 10000000.0);
}

// A typed angle (packed ddd.mmss) as decimal degrees.
double packedToDegrees(double packed);

// Whether a typed ddd.mmss angle has minutes and seconds below 60. The
// conversion would simply add 75 minutes, so 144.7500 would become 145 15;
// such a value is a typing error, not an angle.
bool isPackedAngle(double packed);

// When the answer just read is the recall text of a saved point, these put
// that point's own values in place of the ones read from the text and return
// true. The text shows them rounded, and a typed answer goes through the grid
// shorthand, which must never rescale a saved point. A grid point brings its
// zone too (its text may not show it).
bool takeRecalledGrid(const Calculator& calc, double& east, double& north, int& zone);
bool takeRecalledPlane(const Calculator& calc, double& x, double& y);
// Latitude and longitude in decimal degrees.
bool takeRecalledGeographic(const Calculator& calc, double& latitude, double& longitude);

// East, north and zone of a grid answer (options 1, 3, 13 and 17).
struct GridAnswer {
    double east = -1.0;
    double north = -1.0;
    int zone = -1;
};

// Reads east, north and zone; a typed answer is expanded from the grid
// shorthand, an absent zone becomes `defaultZone`. Accepts a map grid point
// with a zone of 49 to 56.
AnswerCheck gridAnswerCheck(const Calculator& calc, GridAnswer& answer, int defaultZone);

// A grid point with an optional RL (options 4, 5 and 8): east, north, the RL
// as typed (-1 means none) and the zone of a recalled point (-1 when typed).
struct GridEntry {
    double east = -1.0;
    double north = -1.0;
    double rl = -1.0;
    int zone = -1;

    bool hasRl() const { return rl != -1.0; }
    // The RL saved with the point and shown in its line: whole metres,
    // truncated toward zero.
    int height() const { return hasRl() ? static_cast<int>(rl) : -1; }
    // The RL the computations use.
    double rlOr(int defaultHeight) const { return hasRl() ? rl : defaultHeight; }
    int zoneOr(int defaultZone) const { return zone != -1 ? zone : defaultZone; }
};

// Reads east, north and RL, expanding a typed answer from the grid shorthand;
// accepts a map grid point with an RL of -1 to 2500.
AnswerCheck gridEntryCheck(const Calculator& calc, GridEntry& entry);

// A latitude and longitude answer: the ddd.mmss values as typed (what the
// range checks test) and the decimal degrees the computations use, with the
// degrees, minutes and seconds a result line shows: those of the typed
// values, or of a recalled point's own degrees.
struct GeoAnswer {
    double latitude = -1.0;
    double longitude = -1.0;
    double latitudeDegrees = 0.0;
    double longitudeDegrees = 0.0;
    geodesy::Dms latitudeDms;
    geodesy::Dms longitudeDms;
};

// Reads latitude and longitude from the start of an answer into `answer`
// (further items are read from the returned scanner) and fills in the
// degrees. Call before the range checks; isPackedAngle is part of the check.
LineScanner& readGeoAnswer(const Calculator& calc, LineScanner& scanner, GeoAnswer& answer);
// Both angles have minutes and seconds below 60.
bool hasPackedAngles(const GeoAnswer& answer);

// Result lines of converted points, each ending with the point's number.
// The grid line starts with the grid label of the mode ("AMG" or "MGA").
std::string gridLine(const Calculator& calc, int zone, double east, double north, int number);
std::string geographicLine(const geodesy::Dms& latitude, const geodesy::Dms& longitude, int number);
// From decimal degrees.
std::string geographicLine(double latitude, double longitude, int number);
std::string vicGridLine(double x, double y, int number);
std::string pseudoLine(double x, double y, int number);
// "%7d %2.2d %05.2lf" pieces of a bearing or azimuth line.
std::string directionLine(const char* label, const geodesy::Dms& dms);

// The one prompt of a conversion option, and the first prompt of the others:
// shows `shown` (heading, notes, prompt, each but the last followed by
// " \n") at (15, 0) and reads an answer with the recall form until `check`
// accepts it; a refused answer goes to the error line, then `afterError`
// runs (when given) and everything is shown again. False when the option is
// cancelled (Enter alone, or end of input).
bool askFirst(Calculator& calc, const std::vector<std::string>& shown, RecallForm form,
              const AnswerCheck& check, const std::function<void()>& afterError = {});

// A later prompt of a computation: `prompts` is the prompt list with this
// prompt last; the prompt is shown alone at (row, 0) and asked again alone
// until `check` accepts the answer. Enter alone is an answer like any other.
// False only when standard input has ended, which ends the computation.
bool askLater(Calculator& calc, const std::vector<std::string>& prompts, int row, RecallForm form,
              const AnswerCheck& check);

}  // namespace zonark::console
