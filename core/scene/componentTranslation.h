#pragma once
// One object of a scene file replayed as one classic hook: the common description filled from the
// struct, its primitive built first, the hook chosen by the component type, the legacy values
// converted into its arguments, and the answered name registered for the struct.

#include <string>
#include <vector>

#include "core/components/link.h"
#include "core/foundation/parameterSet.h"
#include "core/scene/structData.h"
#include "core/scene/sylLoader.h"

namespace sy {

// K of a phi-ball's angle curve: 2 pi over the golden ratio.
constexpr double PHIBALL_ANGLE_K = 3.8832220774509327;

// The created name, or empty when the hook made nothing; a struct the registry already holds
// answers its registered name and calls nothing. primitiveName receives the primitive's name for
// the types that keep their primitive as an object of its own (prune, phi-ball, simple, a leaf of
// a square or triangle); a camera appends its one link segment to links.
std::string createComponent(const ParameterSet& settings, SylLoader& loader, const StructData& record,
                            HierarchyHelp& help, std::string& primitiveName, std::vector<LinkSegment>& links);

// The common description of the struct's object.
ComponentParams componentParams(const ParameterSet& settings, const StructData& record, const HierarchyHelp& help);

// The tree, horn and leaf hooks with their spine and curves (stemTranslation.cpp).
std::string createTreeComponent(const ParameterSet& settings, SylLoader& loader, const StructData& record,
                                ComponentParams params, const std::string& profile);
std::string createHornComponent(const ParameterSet& settings, SylLoader& loader, const StructData& record,
                                const ComponentParams& params, const std::string& profile);
std::string createLeafComponent(const ParameterSet& settings, SylLoader& loader, const StructData& record,
                                const ComponentParams& params, const std::string& profile);

// The spine through the component's knots (empty without its Spline line): each knot at its
// running length over the whole length, at i / (n - 1) along a knot list of no length.
ClassicSpline knotSpine(const ComponentData& component);
// A horn's or leaf's shape: the shape knots read sideways with ApplyShape, else the literal curve
// of its Shape range.
CurveParam shapeCurve(const ComponentData& component);

}  // namespace sy
