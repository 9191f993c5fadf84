#pragma once
// The description resources of plug-in objects: one text file a resource under
// res/description/ (format in res/README.md), listing each parameter's id, type, name string
// and options. The stand-in only reads them; nothing draws an attribute view from them.

#include <string>
#include <vector>

#include "host/values/hostString.h"

namespace standin {

struct DescriptionResourceEntry {
    LONG id = 0;
    std::string type;  // bool, long, real, curve, link or cycle
    LONG name = 0;     // the string resource of its label
    // The options after the name as written: "VALUE=STRING" choices of a cycle, "unit=...",
    // "hidden".
    std::vector<std::string> options;
};

// The entries of GeGetPluginPath()/res/description/NAME.txt in file order; false (out
// empty) when the file cannot be read. Malformed lines are skipped.
bool loadDescriptionResource(const String& name, std::vector<DescriptionResourceEntry>& out);

}  // namespace standin
