#pragma once
// Setting the plug-in path and filling the string table.

#include "host/files/resource.h"

namespace standin {
void setPluginPath(const Filename& folder);
// Adds the entries of a string table file to the table, later ids replacing earlier ones.
// False when the file cannot be read; malformed lines are skipped.
bool loadStringTable(const Filename& file);
// loadStringTable(GeGetPluginPath() + "res" + "strings.txt").
bool loadResources();
void setString(LONG id, const String& text);
void clearStrings();
}  // namespace standin
