#pragma once
// What the Hair module asks of a tag that generates guides: on message MSG_HAIR_HOOKS it
// hands the tag a HairHookRequest, and the tag answers the address of its hook table, which
// it keeps for as long as the tag exists. The module then calls the table's guide generator
// twice per generation: pass HAIR_PASS_SETTINGS, then HAIR_PASS_GUIDES.

#include "host/values/hostTypes.h"

class BaseDocument;
class BaseList2D;
class BaseThread;
class HairGuides;
class HairObject;
class VolumeData;

enum : LONG {
    MSG_HAIR_HOOKS = 1018952,
    HAIR_HOOKS_VERSION = 1000,
    HAIR_HOOKS_SIZE = 128,  // bytes of a HairHookTable

    HAIR_PASS_SETTINGS = 0,  // read the tag's settings; the answer is not used
    HAIR_PASS_GUIDES = 1,    // the guides to show; the hair object keeps what is answered
};

// The guide generator: doc, the tag, the hair object it generates for, the thread, render
// data (null outside rendering), the pass and a user pointer. Guides answered that are not
// already the hair object's are handed over to it; null means no guides.
typedef HairGuides* HairGenerateFn(BaseDocument* doc, BaseList2D* tag, HairObject* hair, BaseThread* thread,
                                   VolumeData* vd, LONG pass, void* user);

// A tag's hook table: a version and a size, then callback slots; the sixth slot is the guide
// generator. Unused slots stay null.
struct HairHookTable {
    LONG version = 0;
    LONG size = 0;
    void* reserved[5] = {};
    HairGenerateFn* generate = nullptr;
    void* more[9] = {};
};
static_assert(sizeof(void*) != 8 || sizeof(HairHookTable) == HAIR_HOOKS_SIZE, "the table is 128 bytes");

// The data of MSG_HAIR_HOOKS: the tag puts its table's address into data.
struct HairHookRequest {
    LONG type = 0;
    LONG flags = 0;
    void* data = nullptr;
};
