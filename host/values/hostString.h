#pragma once
// The host's String. Text is kept as UTF-8, and every encoding selector of the C-string
// conversions is taken as UTF-8 unchanged. A String never holds a NUL byte.

#include <string>

#include "host/values/hostTypes.h"

class String {
public:
    String() = default;
    String(const CHAR* text);  // null gives the empty string

    // Replaces the text by at most count bytes of cstr, stopping at the first NUL
    // (count < 0: up to the NUL). A null cstr gives the empty string.
    void SetCString(const CHAR* cstr, LONG count = -1, LONG encoding = 0);
    // Length in bytes of the converted text, without the terminator.
    LONG GetCStringLen(LONG encoding = 0) const;
    // Writes the text and a terminator into buf, never more than max bytes in all. A longer
    // text is cut, at a character boundary so that no UTF-8 sequence is split.
    void GetCString(CHAR* buf, LONG max, LONG encoding = 0) const;

    LONG GetLength() const;
    // Whether the string holds any text.
    Bool Content() const { return !_text.empty(); }

    String& operator+=(const String& other) {
        _text += other._text;
        return *this;
    }
    friend String operator+(const String& a, const String& b) {
        String s(a);
        s += b;
        return s;
    }
    friend bool operator==(const String& a, const String& b) { return a._text == b._text; }
    friend bool operator!=(const String& a, const String& b) { return a._text != b._text; }

private:
    std::string _text;
};

// Decimal text of v.
String LongToString(LONG v);
// A real as printf's "%g" writes it (six significant digits, shortest form).
String RealToString(Real v);
