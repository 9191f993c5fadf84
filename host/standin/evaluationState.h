#pragma once
// What the document evaluation keeps on an object between passes: the counters seen when
// its cache was built, its dependence lists, the checksums of the children it asked for
// and, for a spline, its line object. Only the evaluation (host/evaluation/evaluation.cpp,
// objectEvaluation.cpp) reads and writes it.

#include <vector>

#include "host/values/hostTypes.h"

class BaseObject;

namespace standin {

struct Dependence {
    unsigned long long serial = 0;  // the object's link number
    unsigned long long checksum = 0;
    friend bool operator==(const Dependence& a, const Dependence& b) {
        return a.serial == b.serial && a.checksum == b.checksum;
    }
};

class EvaluationState {
public:
    EvaluationState() = default;
    EvaluationState(const EvaluationState&) = delete;
    EvaluationState& operator=(const EvaluationState&) = delete;
    ~EvaluationState();  // frees the line object

    // Counters and level of detail when the cache was last built.
    bool built = false;
    ULONG builtData = 0;
    ULONG builtMatrix = 0;
    Real builtLod = 0.0f;
    // Touched by a generator in this pass: consumed as its input.
    bool touched = false;

    // The list a generator is building now, and the one its last build completed.
    std::vector<Dependence> building;
    std::vector<Dependence> completed;
    // Checksums of the children's hierarchies when this generator last asked for them.
    std::vector<Dependence> asked;

    // A spline's line object (owned, sitting nowhere) with the checksum and level of detail
    // it was made for.
    BaseObject* line = nullptr;
    unsigned long long lineChecksum = 0;
    Real lineLod = 0.0f;
};

// A value that changes when op, a tag of it, its cache or anything below it changes (their
// counters, their identities, their order).
unsigned long long hierarchyChecksum(const BaseObject* op);
// Records checksum for op's link number in list; true when it differs from the recorded one
// or none was recorded.
bool recordChecksum(std::vector<Dependence>& list, const BaseObject* op, unsigned long long checksum);

}  // namespace standin
