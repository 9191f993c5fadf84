/*
 * Pins the plugin ids to fixed numbers, because saved documents refer to plugin objects and tags
 * by id and would no longer find them under a changed one.
 */
#include "cinemaPlugin/sylvoIds.h"

#include "tests/support/idTable.h"

TEST(SylvoIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(SYLVO_ID_BRANCH, 1009761),
        ID_CASE(SYLVO_ID_PHYLLOTAXIS, 1009762),
        ID_CASE(SYLVO_ID_CURVATURE_SPLINE, 1011291),
        ID_CASE(SYLVO_ID_DATA_TAG, 1011272),
        ID_CASE(SYLVO_ID_TROPISM, 1011500),
        ID_CASE(SYLVO_ID_DEVIATION, 1015132),
        ID_CASE(SYLVO_ID_HYDRA, 1010598),
        ID_CASE(SYLVO_ID_VARIATION, 1011514),
        ID_CASE(SYLVO_ID_GRASS_TAG, 1019021),
    });
}
