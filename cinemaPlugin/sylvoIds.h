#pragma once
// Plug-in type ids that the generator base, placement and merging test for.

enum : long {
    SYLVO_ID_BRANCH = 1009761,
    SYLVO_ID_PHYLLOTAXIS = 1009762,
    SYLVO_ID_CURVATURE_SPLINE = 1011291,
    SYLVO_ID_DATA_TAG = 1011272,
    SYLVO_ID_TROPISM = 1011500,
    SYLVO_ID_DEVIATION = 1015132,
};

// The object plug-ins of the fan and the choice among children.
enum : long {
    SYLVO_ID_HYDRA = 1010598,
    SYLVO_ID_VARIATION = 1011514,
};

// The attractor deformer and its gizmo tag, which start-up does not register.
enum : long {
    SYLVO_ID_ATTRACTOR = 1011498,
    SYLVO_ID_ATTRACTOR_TAG = 1011499,
};

// The grass tag that plants hair guides.
enum : long {
    SYLVO_ID_GRASS_TAG = 1019021,
};
