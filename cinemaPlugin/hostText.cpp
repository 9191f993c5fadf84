/*
 * Both directions go through a NUL-terminated C string with the same encoding argument, 0.
 */
#include "cinemaPlugin/hostText.h"

#include <vector>

std::string ToStdString(const String& s) {
    const LONG length = s.GetCStringLen(0);
    if (length <= 0) return std::string();
    // The extra byte holds the closing NUL.
    std::vector<CHAR> buffer(static_cast<size_t>(length) + 1);
    s.GetCString(buffer.data(), length + 1, 0);
    return std::string(buffer.data());
}

String ToHostString(const std::string& s) {
    String h;
    h.SetCString(s.c_str(), -1, 0);
    return h;
}
