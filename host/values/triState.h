#pragma once
// TriState: the value shown for several objects at once; ambiguous when they differ.

#include "host/values/hostTypes.h"

template <class T>
class TriState {
public:
    TriState() = default;
    explicit TriState(const T& value) : _value(value), _empty(false) {}

    // Adds the value of one more object.
    void Add(const T& value) {
        if (_empty) {
            _value = value;
            _empty = false;
        } else if (!(value == _value)) {
            _tri = true;
        }
    }
    // The first value added.
    const T& GetValue() const { return _value; }
    // True when the values added differ.
    Bool GetTri() const { return _tri; }
    Bool IsEmpty() const { return _empty; }

private:
    T _value{};
    bool _empty = true;
    bool _tri = false;
};
