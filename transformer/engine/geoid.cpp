// SPDX-License-Identifier: MIT
// The public geoid: the model and its uncertainty file of
// transformer/geoid/, with the engine's statuses and reasons.
#include "tesserant/geoid.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

#include "tesserant/transform.h"
#include "transformer/engine/geoid_impl.h"

namespace tesserant::engine {

namespace {

// Why a file cannot be opened, from the file system, before its contents
// are looked at.
OpenError fileError(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? OpenError::NotFound : OpenError::NotReadable;
    }
    if (::access(path.c_str(), R_OK) != 0) return OpenError::NotReadable;
    return OpenError::Invalid;
}

OpenedGeoid refusal(OpenError kind, std::string error) {
    OpenedGeoid opened;
    opened.kind = kind;
    opened.error = std::move(error);
    return opened;
}

}  // namespace

std::string_view heightSystemName(HeightSystem heights) {
    return heights == HeightSystem::Ahd ? "AHD" : "AVWS";
}

Geoid::Geoid(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Geoid::~Geoid() = default;

OpenedGeoid Geoid::open(const std::string& path, const std::string& uncertaintyPath) {
    geoid::OpenedGeoid model = geoid::GeoidModel::open(path);
    if (!model.model) return refusal(fileError(path), model.error);
    auto impl = std::make_unique<Impl>();
    impl->model = std::move(model.model);
    impl->path = path;
    if (!uncertaintyPath.empty()) {
        // The model given again as its own uncertainty would make every
        // uncertainty a separation of tens of metres.
        struct stat a {};
        struct stat b {};
        if (::stat(path.c_str(), &a) == 0 && ::stat(uncertaintyPath.c_str(), &b) == 0 &&
            a.st_dev == b.st_dev && a.st_ino == b.st_ino) {
            return refusal(OpenError::Invalid, "the geoid uncertainty file " + uncertaintyPath +
                                                   " is the geoid model itself");
        }
        geoid::OpenedUncertainty u = geoid::GeoidUncertainty::open(uncertaintyPath);
        if (!u.uncertainty) return refusal(fileError(uncertaintyPath), u.error);
        const std::string mismatch = u.uncertainty->mismatchWith(*impl->model);
        if (!mismatch.empty()) return refusal(OpenError::Invalid, mismatch);
        impl->uncertainty = std::move(u.uncertainty);
        impl->uncertaintyPath = uncertaintyPath;
    }
    OpenedGeoid opened;
    opened.geoid = std::make_shared<const Geoid>(std::move(impl));
    return opened;
}

GeoidPoint Geoid::at(double latitude, double longitude, GeoidMethod method) const {
    return atRadians(latitude * (M_PI / 180.0), longitude * (M_PI / 180.0), method);
}

GeoidPoint Geoid::atRadians(double latitude, double longitude, GeoidMethod method) const {
    return impl_->at(latitude, longitude, method);
}

GeoidPoint Geoid::Impl::at(double latitude, double longitude, GeoidMethod method) const {
    return pointOf(model->atRadians(latitude, longitude, modelMethod(method)), latitude, longitude);
}

GeoidPoint Geoid::Impl::pointOf(const geoid::GeoidValues& v, double latitude,
                                double longitude) const {
    GeoidPoint p;
    p.separation = v.separation;
    p.xi = v.xi;
    p.eta = v.eta;
    p.bilinearAtEdge = v.bilinearAtEdge;
    p.uncertainty = kNoValue;
    switch (v.status) {
        case geoid::GeoidStatus::Ok:
            p.status = Status::Ok;
            break;
        case geoid::GeoidStatus::OutsideModel:
            p.status = Status::OutsideGrids;
            p.reason = Reason::OutsideGeoid;
            return p;
        case geoid::GeoidStatus::NoPosition:
            p.status = Status::InvalidInput;
            p.reason = Reason::NotANumber;
            return p;
        case geoid::GeoidStatus::CorruptModel:
        case geoid::GeoidStatus::UnreadableNode:
        case geoid::GeoidStatus::BadValue:
            p.status = Status::Failed;
            p.reason = Reason::GeoidDamaged;
            return p;
    }
    if (uncertainty) {
        const geoid::UncertaintyValue u = uncertainty->atRadians(latitude, longitude);
        if (u.status == geoid::GeoidStatus::Ok) p.uncertainty = u.metres;
    }
    return p;
}

Datum Geoid::datum() const {
    return impl_->model->info().datum == geoid::HorizontalDatum::Gda94 ? Datum::Gda94
                                                                       : Datum::Gda2020;
}

HeightSystem Geoid::heights() const {
    return impl_->model->info().heightDatum == geoid::HeightDatum::Ahd ? HeightSystem::Ahd
                                                                       : HeightSystem::Avws;
}

const std::string& Geoid::path() const {
    return impl_->path;
}

const std::string& Geoid::uncertaintyPath() const {
    return impl_->uncertaintyPath;
}

const std::string& Geoid::version() const {
    return impl_->model->info().version;
}

bool Geoid::hasUncertainty() const {
    return impl_->uncertainty != nullptr;
}

}  // namespace tesserant::engine
