// SPDX-License-Identifier: MIT
// What a public Geoid holds.
#pragma once

#include <memory>
#include <string>

#include "tesserant/geoid.h"
#include "tesserant/transform.h"
#include "transformer/geoid/geoid_model.h"

namespace tesserant::engine {

struct Geoid::Impl {
    std::shared_ptr<const geoid::GeoidModel> model;
    std::shared_ptr<const geoid::GeoidUncertainty> uncertainty;  // none without a file
    std::string path;
    std::string uncertaintyPath;

    // Latitude and longitude in radians.
    GeoidPoint at(double latitude, double longitude, GeoidMethod method) const;
    // The same without the deflections (NaN), for less work: what reducing
    // a height takes. `nearby`, when given, is the caller's own (see
    // geoid::NearbyNodes).
    GeoidPoint separationAt(double latitude, double longitude, GeoidMethod method,
                            geoid::NearbyNodes* nearby) const {
        return heightPoint(
            model->separationAtRadians(latitude, longitude, modelMethod(method), nearby), latitude,
            longitude);
    }
    // separationAt at `count` points (the values as the model gives them).
    void separationsAt(const double* latitudes, const double* longitudes, std::size_t count,
                       GeoidMethod method, geoid::NearbyNodes* nearby,
                       geoid::GeoidValues* out) const {
        model->separationsAtRadians(latitudes, longitudes, count, modelMethod(method), nearby, out);
    }
    // The model's values at a point as separationAt gives them.
    GeoidPoint heightPoint(const geoid::GeoidValues& v, double latitude, double longitude) const {
        // Inline, for the points of a height reduction: most have a value,
        // and most models come without an uncertainty file.
        if (v.status == geoid::GeoidStatus::Ok && !uncertainty) {
            return GeoidPoint{v.separation, kNoValue,     kNoValue,        kNoValue,
                              Status::Ok,   Reason::None, v.bilinearAtEdge};
        }
        return pointOf(v, latitude, longitude);
    }

  private:
    static geoid::GeoidMethod modelMethod(GeoidMethod method) {
        return method == GeoidMethod::Bicubic ? geoid::GeoidMethod::Bicubic
                                              : geoid::GeoidMethod::Bilinear;
    }
    GeoidPoint pointOf(const geoid::GeoidValues& values, double latitude, double longitude) const;
};

}  // namespace tesserant::engine
