#pragma once
// C4dLine: a core spline over a host line object. Points are read through the adapter's
// matrix and converted into core space; parameters come from the line data. Every read is
// bounded by the line object's point count, so inconsistent segment or line-data records
// read as shorter segments and as evenly spread parameters.

#include <vector>

#include "core/foundation/spline.h"
#include "host/geometry/lineObject.h"
#include "host/values/matrix.h"

class C4dLine : public sy::Spline {
public:
    C4dLine() = default;
    // line is freed by the adapter only when owns is set.
    C4dLine(LineObject* line, const Matrix& m, int owns);
    // second, when set, is what uniformPosition reads instead of line.
    C4dLine(LineObject* line, LineObject* second, const Matrix& m, int ownsLine, int ownsSecond);
    // An owned line is cloned (the copy owns the clone), a lent one shared.
    C4dLine(const C4dLine& other);
    C4dLine& operator=(const C4dLine& other);
    ~C4dLine() override;

    // Non-null exactly when a line is set.
    operator void*() const override;
    bool operator!() const override;
    unsigned getSegmentCount() const override;
    // The record's count, cut to the points left after the segments before it.
    unsigned getSegmentPointCount(unsigned s) const override;
    bool isSegmentClosed(unsigned s) const override;
    // Linear interpolation between the stored points by their parameters.
    mt::Point uniformPosition(double u, unsigned s) const override;
    // The same frames as uniformSpace, both searches going on from the cursor's.
    mt::Matrix uniformSpaceFrom(double u, unsigned s, bool smooth, sy::SplineCursor& cursor) const override;
    unsigned getLinearPointCount() const override;
    bool getLinearPoint(unsigned i, double& u, mt::Point& p) const override;
    bool isEditable() const override { return true; }
    // The adapter never resizes a line object: false.
    bool init(unsigned points, unsigned segments) override;
    // Sends the line the update message; false without a line.
    bool finish() override;
    // Stores the core point in host axes, without undoing the matrix; u is ignored.
    bool setLinearPoint(unsigned i, double u, const mt::Point& p) override;

    LineObject* GetObject() const { return _line; }

private:
    // The first point of every segment of a line and, last, the end of the last segment,
    // built on first use. The adapter never resizes its lines; a line whose counts or
    // segment records moved is measured again.
    struct SegmentStarts {
        const std::vector<LONG>& of(const LineObject* line);

        const LineObject* line = nullptr;
        LONG points = 0;
        const Segment* records = nullptr;
        std::vector<LONG> starts;
    };

    void swap(C4dLine& other) noexcept;
    // uniformPosition, its search going on from `search` and recording where it ended.
    mt::Point positionFrom(double u, unsigned s, sy::SplineSearch& search) const;

    Matrix _matrix;
    LineObject* _line = nullptr;
    LineObject* _second = nullptr;
    int _ownsLine = 0;
    int _ownsSecond = 0;
    mutable SegmentStarts _lineStarts;
    mutable SegmentStarts _secondStarts;
};
