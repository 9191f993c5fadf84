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

// The generators and the command that start-up does not register.
enum : long {
    SYLVO_ID_DISTRIBUTE = 1010357,
    SYLVO_ID_POINT = 1010603,
    SYLVO_ID_TEST_OBJECT = 5510603,
    SYLVO_ID_LIBRARY_MANAGER = 1010000,  // also its dialog's layout
};

// The grass tag that plants hair guides.
enum : long {
    SYLVO_ID_GRASS_TAG = 1019021,
};

// The commands in the plug-in menu, and its separators.
enum : long {
    SYLVO_ID_TOOLBAR = 1011501,
    SYLVO_ID_WEBSITE = 1011969,
    SYLVO_ID_ABOUT = 1011502,
    SYLVO_ID_SEPARATOR_1 = 1011610,
    SYLVO_ID_SEPARATOR_2 = 1011611,
    SYLVO_ID_SEPARATOR_3 = 1011612,
};
