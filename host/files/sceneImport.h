#pragma once
// The host's file import: the scene loaders registered, in order, are asked whether they take
// a file (with its first bytes), and the first that does loads it into a document.

#include "host/nodes/sceneLoaderData.h"

// Imports name into doc through the first registered scene loader whose Identify takes it,
// with filterflags for its Load; the loader's answer, FILEERROR_OPEN when the file cannot be
// read, FILEERROR_UNKNOWN_TYPE when no loader takes it. A loader's node (and with it its
// settings) is made and initialised on first use and kept until the stand-in is reset.
LONG MergeDocument(BaseDocument* doc, const Filename& name, LONG filterflags);
