/*
 * Turns a scene file into objects in a loader. SylLoader::load parses the file into a tree of
 * blocks, reads the version and background lines, and lets processChunk gather key frames in a map
 * sorted by time. Only the earliest frame is used: rootObjects picks the objects nobody lists, and
 * translateRoots builds each with its subtree and links it at the top. The frames must stay alive
 * until then, because the object map is used by reference.
 */
#include "core/scene/sceneLoading.h"

#include <fstream>
#include <set>

#include "core/foundation/message.h"
#include "core/foundation/progress.h"
#include "core/scene/hierarchyTranslation.h"
#include "core/scene/sceneNumber.h"

namespace sy {

namespace {

// A classic colon-separated path ("Volume:folder:file") as a slash-separated one from the
// file-system root; empty for any other path, which is never rewritten, so that a failed open
// never falls back on a file the user did not choose.
std::string classicPathAsPosix(const std::string& path) {
    // A path with a slash or backslash is left alone, so "C:\scene" is not mistaken for a classic
    // path.
    if (path.find(':') == std::string::npos || path.find('/') != std::string::npos ||
        path.find('\\') != std::string::npos) {
        return std::string();
    }
    std::string rewritten = path;
    for (char& c : rewritten) {
        if (c == ':') c = '/';
    }
    // The volume name is dropped: "Disk:plants:oak" becomes "Disk/plants/oak", and the part from
    // the first slash is "/plants/oak".
    return rewritten.substr(rewritten.find('/'));
}

// Opens the path, or the classic path's rewritten form, saying which file was opened in its place.
bool openScene(const std::string& path, std::ifstream& in) {
    in.open(path, std::ios::in | std::ios::binary);
    if (in.is_open()) return true;
    const std::string second = classicPathAsPosix(path);
    if (!second.empty()) {
        msg.debug(second);
        // The failed open left the stream in a failed state, which is cleared before the second
        // try.
        in.clear();
        in.open(second, std::ios::in | std::ios::binary);
        if (in.is_open()) {
            msg.warning("Opened \"" + second + "\" for the scene file \"" + path + "\"");
            return true;
        }
    }
    msg.debug("The file can't be opened!!!");
    return false;
}

void readTopLevelLines(SylLoader& loader, const Chunk& root) {
    for (std::string_view line : root.lines) {
        std::string rest(line);
        const std::string key = tokenize(rest, ' ');
        if (key == "Version") {
            const std::string major = tokenize(rest, '.');
            msg.verbatim("Sylvo File Version : " + std::to_string(readInt(major)) + "." +
                         std::to_string(readInt(rest)));
        } else if (key == "Background") {
            double rgb[3];
            for (double& channel : rgb) channel = readReal(tokenize(rest, ','));
            // Channels are scaled from 0 to 255 down to 0 to 1, so 255 gives 1.0 and 51 gives 0.2.
            // Values outside that range are not clamped.
            const double toUnit = 1.0 / 255.0;
            loader.setBackgroundColor({static_cast<float>(rgb[0] * toUnit), static_cast<float>(rgb[1] * toUnit),
                                       static_cast<float>(rgb[2] * toUnit)});
        }
    }
}

bool processChildren(SylLoader& loader, unsigned depth, const Chunk& chunk, std::map<double, KeyFrame>& frames) {
    for (const auto& child : chunk.children) {
        if (!processChunk(loader, depth + 1, child.first, *child.second, frames)) return false;
    }
    return true;
}

}  // namespace

// Containers recurse through processChildren, which comes back here one level deeper and shares
// the same frame map. An unknown key is ignored and answers true, so it does not stop the load.
bool processChunk(SylLoader& loader, unsigned depth, const std::string& key, const Chunk& chunk,
                  std::map<double, KeyFrame>& frames) {
    if (key == "Queue") {
        for (std::string_view line : chunk.lines) {
            std::string rest(line);
            if (tokenize(rest, ' ') == "Frames") loader.setNFrames(readInt(rest));
        }
        return processChildren(loader, depth, chunk, frames);
    }
    if (key == "Unit" || key == "Entity" || key == "KeySequence") return processChildren(loader, depth, chunk, frames);
    if (key == "KeyFrame") {
        KeyFrame frame(depth + 1, chunk);
        const double time = frame.time;
        // A later frame with the same time replaces the earlier one.
        frames.insert_or_assign(time, std::move(frame));
        return true;
    }
    if (key == "Model") {
        KeyFrame frame;
        frame.addModel(depth + 2, chunk);
        // Shares the key 0.0 with any KeyFrame at that time, so whichever comes last in the file
        // is kept.
        frames.insert_or_assign(0.0, std::move(frame));
    }
    return true;
}

bool translateRoots(const ParameterSet& settings, SylLoader& loader, const std::map<std::string, StructData>& objects,
                const std::vector<std::string>& roots) {
    // Shared by all roots, so the translation of one root can use what earlier ones recorded.
    std::map<std::string, std::string> built;
    std::vector<std::string> path;
    MaterialLookup lookup;
    for (const std::string& name : roots) {
        // Throws if the name is missing, so the roots must come from this same map, as those from
        // rootObjects do.
        const StructData& root = objects.at(name);
        loader.materials.push_back(SylMaterial());
        HierarchyHelp help;
        help.hideAll = root.component.type != "Camera";
        help.material = SylMaterial();
        help.materialIndex = 0;
        help.materials = &loader.materials;
        help.built = &built;
        help.progress = &progress;
        help.path = &path;
        help.materialLookup = &lookup;
        const std::string created = createAndRecurse(settings, loader, root, help, objects);
        // An empty name is how createAndRecurse reports failure.
        if (created.empty()) return false;
        loader.insertUnder(created, std::string());
    }
    return true;
}

// If A lists B and B lists C, only A is a root. Objects that list each other in a ring are all
// listed, so a scene made only of such a ring has no root and load reports an error.
std::vector<std::string> rootObjects(const std::map<std::string, StructData>& objects) {
    std::set<std::string> listed;
    for (const auto& entry : objects) {
        listed.insert(entry.second.children.begin(), entry.second.children.end());
        listed.insert(entry.second.component.ribs.begin(), entry.second.component.ribs.end());
    }
    std::vector<std::string> roots;
    for (const auto& entry : objects) {
        if (listed.count(entry.first) == 0) roots.push_back(entry.first);
    }
    return roots;
}

std::string extractFilename(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SylLoader::load(const ParameterSet& settings, const std::string& path) {
    std::ifstream in;
    if (!openScene(path, in) || !in.good()) return false;
    materials.clear();
    progress.init("Loading...");
    progress.setVal(0.0);

    Chunk root(0);
    root.parse(in);
    readTopLevelLines(*this, root);
    std::map<double, KeyFrame> frames;
    for (const auto& block : root.children) {
        // A failed block ends the gathering but not the load: frames found before it are still
        // used.
        if (!processChunk(*this, 0, block.first, *block.second, frames)) break;
    }
    if (frames.empty()) return false;
    progress.setVal(0.1);

    // The map is ordered by time, so the first entry is the earliest frame wherever it stood in
    // the file.
    const std::map<std::string, StructData>& objects = frames.begin()->second.structs;
    const std::vector<std::string> roots = rootObjects(objects);
    if (roots.empty()) {
        msg.error("IMPORT: No Root Object(s) found!");
        return false;
    }
    if (!translateRoots(settings, *this, objects, roots)) return false;
    progress.setVal(1.0);
    progress.clear();
    return true;
}

}  // namespace sy
