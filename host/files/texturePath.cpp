#include "host/files/texturePath.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "host/standin/hostString.h"
#include "host/standin/standin.h"
#include "host/standin/texturePath.h"

namespace {

namespace fs = std::filesystem;

std::vector<Filename> texturePaths;
const standin::ResetHook hook([] { texturePaths.clear(); });

// A name that can only mean a file below the folder it is looked for in.
bool plainRelativeName(const std::string& name) {
    if (name.empty()) return false;
    if (name.find("..") != std::string::npos) return false;
    if (name.find(':') != std::string::npos) return false;
    if (name[0] == '/' || name[0] == '\\') return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// Whether inside is base itself or below it (both canonical).
bool within(const fs::path& base, const fs::path& inside) {
    auto b = base.begin(), i = inside.begin();
    for (; b != base.end(); ++b, ++i)
        if (i == inside.end() || *b != *i) return false;
    return true;
}

// name in folder, canonical, when it is a regular file that stays inside the folder.
bool findIn(const std::string& folder, const std::string& name, fs::path& found) {
    if (folder.empty()) return false;
    std::error_code ec;
    const fs::path base = fs::canonical(folder, ec);
    if (ec) return false;
    const fs::path candidate = fs::canonical(base / name, ec);
    if (ec || !within(base, candidate)) return false;
    if (!fs::is_regular_file(candidate, ec)) return false;
    found = candidate;
    return true;
}

}  // namespace

namespace standin {

void setTexturePaths(const std::vector<Filename>& folders) { texturePaths = folders; }

}  // namespace standin

Bool GenerateTexturePath(const Filename& docPath, const Filename& name, const Filename& suggestedFolder, Filename* result) {
    if (result) *result = Filename();
    const std::string file = standin::text(name.GetString());
    if (!plainRelativeName(file)) return false;
    std::vector<std::string> folders;
    const std::string doc = standin::text(docPath.GetString());
    // A document without a folder is in the working folder.
    folders.push_back(doc.empty() ? std::string(".") : doc);
    const std::string suggested = standin::text(suggestedFolder.GetString());
    if (!suggested.empty() && plainRelativeName(suggested)) folders.push_back(standin::text((Filename(String(folders[0].c_str())) + suggestedFolder).GetString()));
    for (const Filename& f : texturePaths) folders.push_back(standin::text(f.GetString()));
    for (const std::string& folder : folders) {
        fs::path found;
        if (findIn(folder, file, found)) {
            if (result) *result = Filename(String(found.string().c_str()));
            return true;
        }
    }
    return false;
}
