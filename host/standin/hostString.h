#pragma once
// The text of a String, for the stand-in and tests.

#include <string>

#include "host/values/hostString.h"

namespace standin {
// For the stand-in and tests: the text as a std::string.
std::string text(const String& s);
}  // namespace standin
