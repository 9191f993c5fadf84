/*
 * Searches a folder tree for a file by name and keeps a record of the files asked to be loaded.
 * GeSearchFile checks its arguments and leaves the walk to the recursive search; LoadFile adds to
 * a shared list that the reset hook empties.
 */
#include "host/files/fileServices.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "host/standin/fileServices.h"
#include "host/standin/hostString.h"
#include "host/standin/standin.h"

namespace {

const int MAX_SEARCH_DEPTH = 16;

std::vector<Filename> loaded;
const standin::ResetHook hook([] { loaded.clear(); });

namespace fs = std::filesystem;

// Breadth of one folder in sorted order, files before the folders below them.
bool search(const fs::path& dir, const std::string& name, int depth, fs::path& found) {
    std::error_code ec;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    // Directory iteration has no fixed order; sorting makes the first hit repeatable.
    std::sort(entries.begin(), entries.end());
    for (const fs::path& p : entries) {
        // symlink_status looks at the link itself, so a link to a matching file is no hit.
        if (p.filename() == name && fs::is_regular_file(fs::symlink_status(p, ec))) {
            found = p;
            return true;
        }
    }
    // The starting folder has depth 0; files at depth 16 are still compared, but folders below it
    // are not entered.
    if (depth >= MAX_SEARCH_DEPTH) return false;
    for (const fs::path& p : entries)
        if (fs::is_directory(fs::symlink_status(p, ec)) && search(p, name, depth + 1, found)) return true;
    return false;
}

}  // namespace

Bool GeSearchFile(const Filename& dir, const Filename& name, Filename* found) {
    const std::string wanted = standin::text(name.GetString());
    // Names are compared with single path components, so one containing '/' could not match.
    if (wanted.empty() || wanted.find('/') != std::string::npos || !dir.Content()) return false;
    fs::path hit;
    if (!search(fs::path(standin::text(dir.GetString())), wanted, 0, hit)) return false;
    if (found) *found = Filename(hit.string().c_str());
    return true;
}

Bool LoadFile(const Filename& file) {
    // The request is recorded before the check, so missing files are listed too.
    loaded.push_back(file);
    std::error_code ec;
    return fs::is_regular_file(fs::path(standin::text(file.GetString())), ec);
}

namespace standin {

const std::vector<Filename>& loadedFiles() { return loaded; }

}  // namespace standin
