#pragma once
// The plug-in's string resources and its folder. Strings come from a text table
// (res/strings.txt, format in res/README.md) that the stand-in loads on request.

#include "host/values/filename.h"
#include "host/values/hostString.h"

// The text of resource id; empty when the table has none.
String GeLoadString(LONG id);
// The text with its first '#' replaced by p1 (the text unchanged when it has none).
String GeLoadString(LONG id, const String& p1);
// The plug-in's folder (the one holding res/).
Filename GeGetPluginPath();

// The plug-in's resource object. Init loads the string table from the plug-in's folder
// (standin::loadResources); false when it cannot be read.
class GeResource {
public:
    Bool Init();
};
