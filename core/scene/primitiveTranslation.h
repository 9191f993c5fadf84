#pragma once
// The primitive of one object replayed as one builder call: which hook, in which placement and at
// which sizes. Sizes come from the import scale (a primitive is one scale unit across), the
// placement from the primitive's own transform.

#include <string>

#include "core/foundation/parameterSet.h"
#include "core/scene/structData.h"
#include "core/scene/sylLoader.h"

namespace sy {

// Ids of the attractor marker's settings.
constexpr long IMPORT_ATTRACTOR_A = 5000;
constexpr long IMPORT_ATTRACTOR_B = 5001;
constexpr long IMPORT_ATTRACTOR_C = 5002;

// Calls the one hook for the record's primitive and answers its answer; the empty string when the
// record has none ("Undefined") or its type is unknown. Registers nothing itself.
std::string createPrimitive(const ParameterSet& settings, SylLoader& builder, const StructData& record);

}  // namespace sy
