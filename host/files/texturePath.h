#pragma once
// Finding a texture named by a document. Only a plain relative name is looked for (no "..",
// no ':' as in drive letters or schemes, no leading '/' or '\\', which also covers network
// prefixes), and only inside the document's folder and the host's texture folders; a name
// found there through a link that leads outside them is refused, and only a regular file is
// answered.

#include "host/values/filename.h"

// The texture file for name, looked for in docPath, then in suggestedFolder below docPath
// (when given), then in the texture folders in order; false, with *result emptied, when it
// is refused or found nowhere.
Bool GenerateTexturePath(const Filename& docPath, const Filename& name, const Filename& suggestedFolder, Filename* result);
