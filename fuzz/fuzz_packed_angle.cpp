// SPDX-License-Identifier: MIT
// The packed ddd.mmss angle readers of both programs: the transformer's text
// parser and its radian form (and the printed forms of what they read), and
// the calculator's split of a packed number, fed with the text as read by
// strtod and with the raw bytes as a double.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calculator/geodesy/angles.h"
#include "transformer/convert/angles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    tesserant::Dms dms;
    tesserant::parsePackedDms(text, dms);
    double radians = 0;
    if (tesserant::packedTextToRadians(text, radians)) {
        (void)tesserant::formatPackedDms(radians, 5);
        (void)tesserant::formatDms(radians, 3, " ");
    }

    const std::string terminated = text.c_str();
    const double packed = std::strtod(terminated.c_str(), nullptr);
    zonark::geodesy::Dms split = zonark::geodesy::packedToDms(packed);
    (void)zonark::geodesy::dmsToDegrees(split);
    if (std::isfinite(packed) && std::fabs(packed) < 1e6) {
        (void)zonark::geodesy::formatAngle(packed);
        (void)zonark::geodesy::formatLatLong(packed, packed);
    }

    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        (void)zonark::geodesy::packedToDms(raw);
        (void)zonark::geodesy::degreesToPacked(raw);
        (void)zonark::geodesy::degreesToDms(raw);
    }
    return 0;
}
