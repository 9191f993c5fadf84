/*
 * Splits a path at its last '/' into directory and file name, tests a file name's suffix and joins
 * two paths. The work is done on std::string copies of the text, so the operands stay unchanged.
 */
#include "host/standin/hostString.h"
#include "host/values/filename.h"

#include <string>

namespace {

size_t lastSlash(const std::string& s) { return s.find_last_of('/'); }

}  // namespace

String Filename::GetFileString() const {
    const std::string s = standin::text(_path);
    const size_t at = lastSlash(s);
    return String(at == std::string::npos ? s.c_str() : s.c_str() + at + 1);
}

Filename Filename::GetDirectory() const {
    const std::string s = standin::text(_path);
    const size_t at = lastSlash(s);
    if (at == std::string::npos) return Filename();
    // A slash at position 0 is kept: "/a" gives "/", while "a/b" gives "a".
    return Filename(s.substr(0, at == 0 ? 1 : at).c_str());
}

Bool Filename::CheckSuffix(const String& suffix) const {
    const std::string name = standin::text(GetFileString());
    const std::string tail = "." + standin::text(suffix);
    // The name must be longer than the tail: "x.obj" matches suffix "obj", ".obj" does not.
    return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

Filename operator+(const Filename& a, const Filename& b) {
    std::string left = standin::text(a.GetString());
    std::string right = standin::text(b.GetString());
    if (left.empty()) return b;
    if (right.empty()) return a;
    while (!left.empty() && left.back() == '/') left.pop_back();
    // Leading slashes on the right go too, so "a//" + "/b" gives "a/b".
    size_t start = 0;
    while (start < right.size() && right[start] == '/') ++start;
    return Filename((left + "/" + right.substr(start)).c_str());
}
