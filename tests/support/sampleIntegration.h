#pragma once
// An mt::Integration over a fixed list of samples, for tests of the area operations.

#include <cstddef>
#include <utility>
#include <vector>

#include "core/foundation/integration.h"

class SampleIntegration : public mt::Integration {
public:
    explicit SampleIntegration(std::vector<std::pair<double, double>> samples) : _samples(std::move(samples)) {}
    void iterateInit() override { _cursor = 0; }
    void goTo(double x) override {
        // The last sample whose x does not exceed x; the first one below them all.
        _cursor = 0;
        while (_cursor + 1 < _samples.size() && _samples[_cursor + 1].first <= x) ++_cursor;
    }
    bool iterate(double& x, double& y) override {
        if (_cursor >= _samples.size()) return false;
        x = _samples[_cursor].first;
        y = _samples[_cursor].second;
        ++_cursor;
        return true;
    }

private:
    std::vector<std::pair<double, double>> _samples;
    std::size_t _cursor = 0;
};
