// Replays arbitrary bytes read as a scene file into a builder that checks what every builder
// relies on: no object is linked below itself or below one of its descendants, and every name it
// is asked to link was made first. Names are made unique as a builder makes them, so that a
// primitive named like another struct stays apart.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/foundation/parameterSetData.h"
#include "core/scene/sceneLoading.h"
#include "tests/support/answeringLoader.h"

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

class CheckingLoader : public AnsweringLoader {
public:
    bool addMaterial(Name name, const sy::SylMaterial&, const mt::Vector&, const mt::Vector&, int index) override {
        require(_parents.count(name) == 1);
        require(index >= 0 && static_cast<std::size_t>(index) < materials.size());
        return true;
    }
    bool insertUnder(Name child, Name parent) override {
        require(_parents.count(child) == 1);
        if (parent.empty()) return true;
        require(_parents.count(parent) == 1);
        require(!isAncestor(child, parent));
        _parents[child].insert(parent);
        return true;
    }

protected:
    std::string made(const std::string& name) override {
        std::string unique = name;
        for (int k = 2; _parents.count(unique); ++k) unique = name + "_" + std::to_string(k);
        _parents[unique];
        return unique;
    }

private:
    // Whether node is reached from start by going up through parents.
    bool isAncestor(const std::string& node, const std::string& start) const {
        std::vector<std::string> open{start};
        std::set<std::string> seen;
        while (!open.empty()) {
            const std::string at = open.back();
            open.pop_back();
            if (at == node) return true;
            if (!seen.insert(at).second) continue;
            for (const std::string& parent : _parents.at(at)) open.push_back(parent);
        }
        return false;
    }
    std::map<std::string, std::set<std::string>> _parents;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    sy::Chunk root;
    root.parse(in);
    CheckingLoader loader;
    std::map<double, sy::KeyFrame> frames;
    for (const auto& block : root.children) sy::processChunk(loader, 0, block.first, *block.second, frames);
    if (frames.empty()) return 0;
    sy::ParameterSetData settings;
    settings.setFloat(sy::IMPORT_SCALE, 100.0);
    const std::map<std::string, sy::StructData>& objects = frames.begin()->second.structs;
    sy::translateRoots(settings, loader, objects, sy::rootObjects(objects));
    return 0;
}
