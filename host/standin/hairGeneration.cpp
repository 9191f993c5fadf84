/*
 * Runs the hair generators found among a hair object's tags, in tag order, and hands their guides
 * to the object.
 */
#include "host/standin/hairGeneration.h"

#include "host/geometry/hairGuides.h"
#include "host/geometry/hairHooks.h"
#include "host/geometry/hairObject.h"

namespace standin {

int GenerateHair(HairObject& hair, BaseDocument* doc, BaseThread* thread) {
    int generated = 0;
    for (BaseTag* tag = hair.GetFirstTag(); tag; tag = tag->GetNext()) {
        HairHookRequest request;
        if (!tag->Message(MSG_HAIR_HOOKS, &request) || !request.data) continue;
        const HairHookTable* table = static_cast<const HairHookTable*>(request.data);
        // The version and size are tested before generate is read; newer or larger tables pass.
        if (table->version < HAIR_HOOKS_VERSION || table->size < HAIR_HOOKS_SIZE || !table->generate) continue;
        table->generate(doc, tag, &hair, thread, nullptr, HAIR_PASS_SETTINGS, nullptr);
        HairGuides* guides = table->generate(doc, tag, &hair, thread, nullptr, HAIR_PASS_GUIDES, nullptr);
        // Each generating tag replaces the guides of the one before, even with null.
        hair.SetGuides(guides, false);
        ++generated;
    }
    return generated;
}

}  // namespace standin
