#pragma once
// The Hair module's generation, as the document evaluation runs it for every hair object:
// each tag of the hair object that answers MSG_HAIR_HOOKS with a guide generator is called
// with pass HAIR_PASS_SETTINGS, then HAIR_PASS_GUIDES, and the hair object keeps what the
// last of them answers (null: no guides).

class BaseDocument;
class BaseThread;
class HairObject;

namespace standin {

// Answers the number of tags that generated.
int GenerateHair(HairObject& hair, BaseDocument* doc, BaseThread* thread);

}  // namespace standin
