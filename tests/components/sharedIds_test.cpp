/*
 * Pins the numeric values of five shared parameter ids, so that renumbering one fails the test.
 */
#include "core/components/sharedIds.h"

#include "tests/support/idTable.h"

TEST(SharedIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(sy::PARAM_ROUND_UP, 1105),
        ID_CASE(sy::PARAM_GROWTH, 1303),
        ID_CASE(sy::PARAM_USE_GROWTH, 1323),
        ID_CASE(sy::PARAM_ELEMENT_COUNT, 1500),
        ID_CASE(sy::PARAM_ELEMENT_SCALE, 1503),
    });
}
