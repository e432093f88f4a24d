// SPDX-License-Identifier: MIT
// What a public Geoid holds.
#pragma once

#include <memory>
#include <string>

#include "tesserant/geoid.h"
#include "transformer/geoid/geoid_model.h"

namespace tesserant::engine {

struct Geoid::Impl {
    std::shared_ptr<const geoid::GeoidModel> model;
    std::shared_ptr<const geoid::GeoidUncertainty> uncertainty;  // none without a file
    std::string path;
    std::string uncertaintyPath;

    // Latitude and longitude in radians.
    GeoidPoint at(double latitude, double longitude, GeoidMethod method) const;
};

}  // namespace tesserant::engine
