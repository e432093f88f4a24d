// SPDX-License-Identifier: MIT
// The similarity steps beside PROJ's own pipelines for the same EPSG
// operations (cct from proj-bin), for a handful of points across Australia.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "common/text_format.h"
#include "tests/transformer/datum/datum_fixtures.h"
#include "transformer/datum/datum_chain.h"
#include "transformer/platform/fake_prompts.h"

namespace tesserant::test {
namespace {

using datum::DatumId;
using datum::GeodeticPoint;

// EPSG:8048 and EPSG:9459 as PROJ writes them (projinfo -k operation).
const char* const kGda94ToGda2020 =
    "+proj=helmert +x=0.06155 +y=-0.01087 +z=-0.04019 +rx=-0.0394924 +ry=-0.0327221 "
    "+rz=-0.0328979 +s=-0.009994 +convention=coordinate_frame";
// Every static parameter is zero and only the rotation rates are set, referred to t_epoch 2020, so
// the result depends only on the epoch column of each input line: at epoch 2020 the step leaves
// points where they are.
const char* const kAtrf2014ToGda2020 =
    "+proj=helmert +x=0 +y=0 +z=0 +rx=0 +ry=0 +rz=0 +s=0 +dx=0 +dy=0 +dz=0 +drx=0.00150379 "
    "+dry=0.00118346 +drz=0.00120716 +ds=0 +t_epoch=2020 +convention=coordinate_frame";

// Longitude, latitude (degrees), height and epoch per line in; the same out.
std::vector<GeodeticPoint> runCct(const std::string& helmert, bool inverse,
                                  const std::vector<GeodeticPoint>& points, double epoch) {
    // Degrees go to radians, geodetic to geocentric on GRS80, through the Helmert step (reversed
    // with +inv), then back to geodetic and degrees, so cct reads and writes the same units as the
    // lines written here.
    const std::string pipeline =
        std::string("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad ") +
        "+step +proj=cart +ellps=GRS80 +step " + (inverse ? "+inv " : "") + helmert +
        " +step +inv +proj=cart +ellps=GRS80 +step +proj=unitconvert +xy_in=rad +xy_out=deg";
    // mkstemp fills in the XXXXXX in place, so input then holds the real name that is passed to
    // cct and unlinked afterwards; a failure returns an empty vector, which the caller's size
    // check reports.
    char input[] = "/tmp/zt_cct_XXXXXX";
    int fd = mkstemp(input);
    if (fd < 0) return {};
    std::string lines;
    // Longitude comes first, then latitude, both in degrees, then height and epoch, the column
    // order the pipeline's first step expects.
    for (const GeodeticPoint& p : points)
        lines += common::format("%.12f %.12f %.6f %.3f\n", p.longitude / kDegree,
                                p.latitude / kDegree, p.height, epoch);
    if (write(fd, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size())) return {};
    close(fd);
    // The process is read through a pipe; -d 12 asks for 12 decimals, which keeps rounding far
    // below the 1e-10 degree tolerance.
    FILE* cct = popen(("cct -d 12 " + pipeline + " " + input).c_str(), "r");
    std::vector<GeodeticPoint> out;
    if (cct) {
        char line[256];
        while (std::fgets(line, sizeof line, cct)) {
            std::istringstream words(line);
            GeodeticPoint p;
            // Lines that do not start with three numbers are skipped, and the epoch column is
            // dropped, so a point counts only when cct printed its coordinates.
            if (words >> p.longitude >> p.latitude >> p.height) {
                p.longitude *= kDegree;
                p.latitude *= kDegree;
                out.push_back(p);
            }
        }
        pclose(cct);
    }
    unlink(input);
    return out;
}

TEST(ProjComparison, SimilarityStepsMatchCct) {
    // Points are given latitude first, as GeodeticPoint takes them, in radians; runCct swaps them
    // into cct's longitude-first order.
    const std::vector<GeodeticPoint> points = {
        {-12.46 * kDegree, 130.84 * kDegree, 30.0},  {-31.95 * kDegree, 115.86 * kDegree, 5.0},
        {-42.88 * kDegree, 147.33 * kDegree, 51.0},  {-27.47 * kDegree, 153.03 * kDegree, 2.0},
        {-23.67 * kDegree, 133.88 * kDegree, 603.0}, {-10.58 * kDegree, 142.21 * kDegree, -8.0}};
    struct Case {
        DatumId from, to;
        const char* helmert;
        bool inverse;
        double epoch;
    };
    // The reverse cases reuse the same string with +inv. The GDA94 step has no rates, so its epoch
    // of 0 has no effect, while the ATRF2014 epochs lie inside the 2005 to 2035 range that the
    // chain accepts.
    const Case cases[] = {{DatumId::Gda94, DatumId::Gda2020, kGda94ToGda2020, false, 0.0},
                          {DatumId::Gda2020, DatumId::Gda94, kGda94ToGda2020, true, 0.0},
                          {DatumId::Atrf2014, DatumId::Gda2020, kAtrf2014ToGda2020, false, 2029.25},
                          {DatumId::Gda2020, DatumId::Atrf2014, kAtrf2014ToGda2020, true, 2011.0}};
    platform::FakePrompts prompts;
    for (const Case& c : cases) {
        std::vector<GeodeticPoint> expected = runCct(c.helmert, c.inverse, points, c.epoch);
        // If cct is missing or fails, the vector is short or empty, and the test stops here rather
        // than indexing past its end.
        ASSERT_EQ(expected.size(), points.size()) << "cct (proj-bin) did not run";
        datum::ChainSettings s;
        s.from = c.from;
        s.to = c.to;
        s.epoch = c.epoch;
        s.ellipsoidalHeight = true;
        // std::get throws if make returned a message instead of a chain.
        auto chain = std::get<datum::DatumChain>(datum::DatumChain::make(s));
        for (size_t i = 0; i < points.size(); ++i) {
            auto r = chain.transform(points[i], prompts);
            // 1e-10 degree is about 0.01 mm; PROJ's inverse is an exact
            // inverse where this one negates the parameters.
            EXPECT_NEAR(r.point.latitude / kDegree, expected[i].latitude / kDegree, 1e-10);
            EXPECT_NEAR(r.point.longitude / kDegree, expected[i].longitude / kDegree, 1e-10);
            EXPECT_NEAR(r.point.height, expected[i].height, 1e-5);
        }
    }
}

}  // namespace
}  // namespace tesserant::test
