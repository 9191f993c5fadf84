/*
 * Makes the bare marker tag, whose initialisation stores nothing and succeeds.
 */
#include "cinemaPlugin/attractorTag.h"

#include "host/values/hostMemory.h"

NodeData* AttractorTagData::Alloc() { return HostNew<AttractorTagData>(); }

Bool AttractorTagData::Init(GeListNode*) { return true; }
