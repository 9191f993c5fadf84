#pragma once
// The modelling core's version and the date of its release, as the About dialog shows them.

namespace sy {

extern const char* const coreVersion;    // "4.3.0"
extern const char* const coreBuildDate;  // "Oct 17 2008"

}  // namespace sy
