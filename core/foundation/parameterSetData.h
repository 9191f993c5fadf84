#pragma once
// sy::ParameterSetData: the in-memory parameter set of the scene graph. One map per kind
// (matrices are not kept) and fixed public fields for the context ids, which the evaluating
// caller writes directly.

#include <map>
#include <string>

#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSet.h"

namespace sy {

class ParameterSetData : public ParameterSet, public LinkContext {
public:
    bool setString(long id, const std::string& value) override;
    bool setFloat(long id, double value) override;
    bool setInt(long id, int value) override;
    bool setVector(long id, const mt::Vector& value) override;
    // Stores nothing: only the two context matrices are ever kept.
    bool setMatrix(long id, const mt::Matrix& value) override;
    bool setCurve(long id, const CurveParam& value) override;
    bool setBool(long id, bool value) override;
    bool setObject(long id, const BaseNode* value) override;

    std::string getString(long id, bool* found = nullptr) const override;
    double getFloat(long id, bool* found = nullptr) const override;
    int getInt(long id, bool* found = nullptr) const override;
    mt::Vector getVector(long id, bool* found = nullptr) const override;
    mt::Matrix getMatrix(long id, bool* found = nullptr) const override;
    const CurveParam* getCurve(long id, bool* found = nullptr) const override;
    bool getBool(long id, bool* found = nullptr) const override;
    const BaseNode* getObject(long id, bool* found = nullptr) const override;

    // Forgets every parameter; the context fields keep their values.
    virtual void clear();

    // The link the component sits at (6000 to 6004, the LinkContext fields).
    void setLinkContext(const LinkContext& link) { static_cast<LinkContext&>(*this) = link; }

    // Context, answered with found = true whatever the maps hold under these ids (and those of
    // the LinkContext fields).
    mt::Matrix worldPlacement;   // 1004
    mt::Matrix parentPlacement;  // 1005
    const BaseNode* objectLink = nullptr;  // 1006, not owned
    const BaseNode* collision = nullptr;   // 1120, not owned
    const BaseNode* pathLink = nullptr;    // 1007, not owned
    // The material index in force where the scene graph evaluates the component; no id answers it.
    int materialIndex = -1;

private:
    std::map<long, std::string> _strings;
    std::map<long, double> _doubles;
    std::map<long, int> _ints;
    std::map<long, mt::Vector> _vectors;
    std::map<long, CurveParam> _curves;
    std::map<long, bool> _bools;
    std::map<long, const BaseNode*> _nodes;
};

}  // namespace sy
