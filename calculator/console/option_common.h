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
    LineScanner& real(double& value);
    LineScanner& integer(int& value);

  private:
    const char* pos_;
    bool stopped_ = false;
};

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

// Parses and checks an answer; true when it is acceptable.
using AnswerCheck = std::function<bool(const std::string& line)>;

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
