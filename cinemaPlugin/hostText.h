#pragma once
// Texts crossing between the host's String and the core's std::string.

#include <string>

#include "host/values/hostString.h"

// The whole text of s, up to its first NUL byte.
std::string ToStdString(const String& s);
String ToHostString(const std::string& s);
