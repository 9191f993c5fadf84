#include "core/scene/sylToSy4Loader.h"

#include <cmath>

#include "core/scene/hydraConversion.h"

namespace sy {

SylToSy4Loader::SylToSy4Loader() = default;

SylToSy4Loader::~SylToSy4Loader() = default;

bool SylToSy4Loader::load(const ParameterSet& settings, const std::string& path) {
    this->settings = &settings;
    const bool loaded = SylLoader::load(settings, path);
    // The settings are only lent for the load: a hook called later must not reach them.
    this->settings = nullptr;
    return loaded;
}

bool SylToSy4Loader::setting(long id) const { return settings != nullptr && settings->getBool(id, nullptr); }

double SylToSy4Loader::importScale() const {
    return settings != nullptr ? settings->getFloat(IMPORT_SCALE, nullptr) : 1.0;
}

std::string SylToSy4Loader::createClassicSimple(const ComponentParams& params) { return createNull(params); }

std::string SylToSy4Loader::createClassicPruning(const ComponentParams& params, int) { return createNull(params); }

std::string SylToSy4Loader::createClassicAttractor(const ComponentParams& params) { return createNull(params); }

std::string SylToSy4Loader::createClassicSimpleAttractor(const ComponentParams& params, double, double, int) {
    return createNull(params);
}

std::string SylToSy4Loader::createClassicHyperpatch(const ComponentParams& params,
                                                    const std::vector<mt::Point>& patchPoints) {
    return createFFD(params, patchPoints);
}

std::string SylToSy4Loader::createClassicWreath(const ComponentParams& params, double count, double radius) {
    ComponentParams turned = params;
    turned.matrix = wreathPlacement(params.matrix);
    // The classic ring starts on its +y axis and turns towards +x, each copy turned with its
    // place: arm 0 at a quarter turn, the arms going round backwards, and every copy spun a
    // quarter turn, put the hydra's copies where the ring puts them (the quarter twist undoes
    // the flat turn for the copies themselves).
    const CurveParam around(-1.5 * M_PI, 0.5 * M_PI, 0.5 * M_PI, -1.5 * M_PI, "id");
    const CurveParam upright(0.0, M_PI, M_PI / 2.0, M_PI / 2.0, "id");
    const CurveParam quarterSpun(0.0, M_PI, M_PI / 2.0, M_PI / 2.0, "id");
    const CurveParam unscaled(0.0, 1.0, 1.0, 1.0, "id");
    return createHydra(turned, std::floor(count), radius, false, around, upright, 0, quarterSpun, unscaled);
}

std::string SylToSy4Loader::createClassicHydra(const ComponentParams& params, double, double count,
                                               const CurveParam& spin, const CurveParam& twist,
                                               const CurveParam& fan, const CurveParam& elementScale) {
    const CurveParam twistAngles = rebuildHydraCurve(twist, count);
    const CurveParam spinAngles = rebuildHydraCurve(spin, count);
    return createHydra(params, std::floor(count), 0.0, false, fan, twistAngles, 1, spinAngles, elementScale);
}

}  // namespace sy
