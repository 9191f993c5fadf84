/*
 * Records a writer's calls in order, values included, so that a test can compare whole sequences.
 * The insertion operators format their argument and append it through put(), three-component
 * values by way of add(), and the Add methods, Begin and End forward to the operators. Points and
 * doubles are kept a second time as numbers, for comparison within a tolerance.
 */
#pragma once
// A geometry stream that keeps every item written to it as a short text ("K16", "T1", "i3",
// "d0.5", "c[", "s:C1", "p(x,y,z)", ...), for tests of the exact command sequence a writer emits.

#include <cstdio>
#include <string>
#include <vector>

#include "core/foundation/geomStream.h"

class TextRecordingStream : public sy::OGeomStream {
public:
    int declareString(const std::string& text) override {
        items.push_back("declare:" + text);
        // The result is the number of items including this declaration, so it is never 0 and
        // depends on what came before: 1 on an empty stream, 3 after two other items.
        return static_cast<int>(items.size());
    }
    sy::OGeomStream& operator<<(const mt::Normal& n) override { return add("n", n.x, n.y, n.z); }
    sy::OGeomStream& operator<<(const mt::Hpoint& p) override { return add("h", p.x, p.y, p.z); }
    sy::OGeomStream& operator<<(const mt::Point& p) override {
        points.push_back(p);
        return add("p", p.x, p.y, p.z);
    }
    // Only the fact that a matrix was written is kept, not its values.
    sy::OGeomStream& operator<<(const mt::BaseMatrix<double>&) override { return put("m"); }
    sy::OGeomStream& operator<<(const std::string& s) override { return put("s:" + s); }
    sy::OGeomStream& operator<<(int i) override { return put("i" + std::to_string(i)); }
    sy::OGeomStream& operator<<(double d) override {
        doubles.push_back(d);
        char text[64];
        // Seventeen significant digits tell any two different doubles apart: 0.5 stays "d0.5", 0.1
        // becomes "d0.10000000000000001".
        std::snprintf(text, sizeof text, "d%.17g", d);
        return put(text);
    }
    sy::OGeomStream& operator<<(sy::GEKeyWord k) override { return put("K" + std::to_string(int(k))); }
    sy::OGeomStream& operator<<(sy::GEToken t) override { return put("T" + std::to_string(int(t))); }
    sy::OGeomStream& operator<<(char c) override { return put(std::string("c") + c); }

    void AddNormal(const mt::Normal& n) override { *this << n; }
    void AddHpoint(const mt::Hpoint& p) override { *this << p; }
    void AddPoint(const mt::Point& p) override { *this << p; }
    void AddMatrix(const mt::BaseMatrix<double>& m) override { *this << m; }
    void AddString(const std::string& s) override { *this << s; }
    void AddNumber(int i) override { *this << i; }
    void AddFloat(double d) override { *this << d; }
    void AddKeyWord(sy::GEKeyWord k) override { *this << k; }
    void AddToken(sy::GEToken t) override { *this << t; }
    void Begin() override { *this << '['; }
    void End() override { *this << ']'; }

    std::vector<std::string> items;
    std::vector<mt::Point> points;
    std::vector<double> doubles;

private:
    sy::OGeomStream& put(const std::string& item) {
        items.push_back(item);
        return *this;
    }
    sy::OGeomStream& add(const char* kind, double x, double y, double z) {
        char text[128];
        // Six significant digits here, so nearby coordinates can give the same text; for points
        // the exact values are in the points list.
        std::snprintf(text, sizeof text, "%s(%g,%g,%g)", kind, x, y, z);
        return put(text);
    }
};
