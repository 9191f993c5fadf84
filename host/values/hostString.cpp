#include "host/standin/hostString.h"
#include "host/values/hostString.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "host/standin/failureInjection.h"

String::String(const CHAR* text) { SetCString(text); }

void String::SetCString(const CHAR* cstr, LONG count, LONG /*encoding*/) {
    // Tests let the text's storage run out where it would throw.
    if (standin::allocationFails(standin::AllocKind::STRING)) throw std::bad_alloc();
    _text.clear();
    if (!cstr) return;
    if (count < 0) {
        _text.assign(cstr);
        return;
    }
    const void* nul = std::memchr(cstr, 0, static_cast<size_t>(count));
    const size_t n = nul ? static_cast<size_t>(static_cast<const CHAR*>(nul) - cstr) : static_cast<size_t>(count);
    _text.assign(cstr, n);
}

LONG String::GetCStringLen(LONG /*encoding*/) const { return GetLength(); }

void String::GetCString(CHAR* buf, LONG max, LONG /*encoding*/) const {
    if (!buf || max <= 0) return;
    size_t n = _text.size();
    if (n > static_cast<size_t>(max) - 1) {
        n = static_cast<size_t>(max) - 1;
        // Back off over continuation bytes so that a cut never splits a character.
        while (n > 0 && (static_cast<unsigned char>(_text[n]) & 0xC0) == 0x80) --n;
    }
    std::memcpy(buf, _text.data(), n);
    buf[n] = 0;
}

LONG String::GetLength() const {
    // Host lengths are 32-bit; a longer text reports the largest length.
    return _text.size() > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<LONG>(_text.size());
}

// Through the public conversion, so that the String itself knows nothing of the stand-in.
std::string standin::text(const String& s) {
    std::string out(static_cast<size_t>(s.GetCStringLen()) + 1, '\0');
    s.GetCString(&out[0], static_cast<LONG>(out.size()));
    out.pop_back();
    return out;
}

String LongToString(LONG v) { return String(std::to_string(v).c_str()); }

String RealToString(Real v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return String(buf);
}
