/*
 * Turns a writer's output into a list that tests can search and count. Each insertion operator
 * reduces its argument to an item and appends it through add(), and the Add methods, Begin and End
 * forward to those operators, so both ways of writing leave the same items. Points and matrices
 * also go with their values into lists of their own, in the order written.
 */
#pragma once
// A geometry stream that keeps everything written into it: each item as a short text
// ("K16" keyword, "T1" token, "I3" int, "D0.5" double, "[" and "]", "P" point, "S" string,
// "M" matrix, "N" normal, "H" homogeneous point) and the points, for tests of writers.

#include <sstream>
#include <string>
#include <vector>

#include "core/foundation/geomStream.h"

class RecordingStream : public sy::OGeomStream {
public:
    int declareString(const std::string& text) override {
        // Declaring leaves no item; the result is the text's index in strings, 0 for the first.
        // Equal texts get separate indices.
        strings.push_back(text);
        return static_cast<int>(strings.size()) - 1;
    }
    sy::OGeomStream& operator<<(const mt::Normal&) override { return add("N"); }
    sy::OGeomStream& operator<<(const mt::Hpoint&) override { return add("H"); }
    sy::OGeomStream& operator<<(const mt::Point& p) override {
        points.push_back(p);
        return add("P");
    }
    sy::OGeomStream& operator<<(const mt::BaseMatrix<double>& m) override {
        matrices.push_back(m);
        return add("M");
    }
    // The text written here is dropped; strings holds declared ones only.
    sy::OGeomStream& operator<<(const std::string&) override { return add("S"); }
    sy::OGeomStream& operator<<(int i) override { return add("I" + std::to_string(i)); }
    sy::OGeomStream& operator<<(double d) override {
        std::ostringstream text;
        // Default stream precision, six significant digits: 1.0 gives "D1" and 0.1234567 gives
        // "D0.123457".
        text << "D" << d;
        return add(text.str());
    }
    sy::OGeomStream& operator<<(sy::GEKeyWord k) override { return add("K" + std::to_string(static_cast<int>(k))); }
    sy::OGeomStream& operator<<(sy::GEToken t) override { return add("T" + std::to_string(static_cast<int>(t))); }
    sy::OGeomStream& operator<<(char c) override { return add(std::string(1, c)); }

    void AddNormal(const mt::Normal& n) override { *this << n; }
    void AddHpoint(const mt::Hpoint& p) override { *this << p; }
    void AddPoint(const mt::Point& p) override { *this << p; }
    void AddMatrix(const mt::BaseMatrix<double>& m) override { *this << m; }
    void AddString(const std::string& s) override { *this << s; }
    void AddNumber(int i) override { *this << i; }
    void AddFloat(double d) override { *this << d; }
    void AddKeyWord(sy::GEKeyWord k) override { *this << k; }
    void AddToken(sy::GEToken t) override { *this << t; }
    // A char literal picks the char overload, so the item is "[" and not an "I" with its code.
    void Begin() override { *this << '['; }
    void End() override { *this << ']'; }

    // How often an item was written.
    int count(const std::string& item) const {
        int n = 0;
        // Whole items are compared: "I3" does not count "I30".
        for (const std::string& i : items) n += i == item;
        return n;
    }

    std::vector<std::string> items;
    std::vector<mt::Point> points;
    std::vector<mt::Matrix> matrices;
    std::vector<std::string> strings;

private:
    sy::OGeomStream& add(const std::string& item) {
        items.push_back(item);
        return *this;
    }
};
