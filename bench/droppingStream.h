#pragma once
// The base stream's parsing with the points dropped: what a geometry writer costs without the
// mesh behind the stream.

#include "core/foundation/baseGeomStream.h"

struct DroppingStream : sy::OBaseGeomStream {
    using sy::OBaseGeomStream::operator<<;
    sy::OGeomStream& operator<<(const mt::Point&) override { return *this; }
};
