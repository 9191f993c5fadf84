/*
 * Pins the number behind each listed context id through expectIds, so that renumbering a constant
 * fails here.
 */
#include "core/foundation/parameterSet.h"

#include "tests/support/idTable.h"

TEST(ParameterSetIds, KeepTheirNumbers) {
    // The numbers do not form one run: 1010 stands after 6004, so none can be derived from its
    // neighbour.
    expectIds({
        ID_CASE(sy::CONTEXT_WORLD_PLACEMENT, 1004),
        ID_CASE(sy::CONTEXT_PARENT_PLACEMENT, 1005),
        ID_CASE(sy::CONTEXT_OBJECT_LINK, 1006),
        ID_CASE(sy::CONTEXT_PATH_LINK, 1007),
        ID_CASE(sy::CONTEXT_COLLISION, 1120),
        ID_CASE(sy::CONTEXT_LINK_VALUE, 6000),
        ID_CASE(sy::CONTEXT_LINK_INDEX, 6001),
        ID_CASE(sy::CONTEXT_LINK_COUNT, 6002),
        ID_CASE(sy::CONTEXT_LINK_VALUE2, 6003),
        ID_CASE(sy::CONTEXT_LINK_VALUE3, 6004),
        ID_CASE(sy::CONTEXT_GROWTH, 1010),
        ID_CASE(sy::CONTEXT_PARENT_NODE_COUNT, 8301),
        ID_CASE(sy::CONTEXT_PARENT_DISTRIBUTION, 8306),
        ID_CASE(sy::CONTEXT_PARENT_SCREW, 8309),
    });
}
