/*
 * Replaces a set of files in two passes. Open checks a target and hands out a stream on a
 * temporary file beside it; Commit first finishes and closes every stream, and only then starts
 * renaming. _outputs and _madeFolders record what exists so far, and discard uses them to clean up
 * after a failed Commit or when the object goes without one. Existing files are compared by device
 * and inode rather than by path.
 */
#include "host/app/outputFiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace standin {

namespace {

namespace fs = std::filesystem;

// Reads errno, so it must run before another call can overwrite it.
std::string reason() { return std::strerror(errno); }

// The permissions a new file gets from the process's umask, as open(2) would give them.
unsigned newFileMode() {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

// A symbolic link is written through: its target is replaced, the link stays.
std::string resolved(const std::string& path) {
    std::error_code ec;
    // A rename onto the link's own path would replace the link, so later steps work on the path it
    // leads to.
    if (!fs::is_symlink(path, ec)) return path;
    const fs::path target = fs::canonical(path, ec);
    return ec ? path : target.string();
}

}  // namespace

OutputFiles::OutputFiles(const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        Identity id;
        if (identify(input, id)) _inputs.push_back(id);
    }
}

OutputFiles::~OutputFiles() {
    if (!_committed) discard();
}

bool OutputFiles::identify(const std::string& path, Identity& id) {
    struct stat st;
    // stat follows links, so a link and its target give the same pair.
    if (::stat(path.c_str(), &st) != 0) return false;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    return true;
}

bool OutputFiles::isInput(const Identity& id) const {
    for (const Identity& input : _inputs)
        if (input.device == id.device && input.inode == id.inode) return true;
    return false;
}

bool OutputFiles::makeFolders(const std::string& folder, std::string& error) {
    std::error_code ec;
    // The missing folders, innermost first.
    std::vector<fs::path> missing;
    // For a/b/c with only a present, this collects a/b/c and then a/b; the loop below makes them
    // in reverse. A root is its own parent, so without the break a missing one would loop forever.
    for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // False without an error code means the folder is already there, which is no failure.
        if (!fs::create_directory(*it, ec) && ec) {
            error = "cannot make the folder " + it->string() + ": " + ec.message();
            return false;
        }
        _madeFolders.push_back(it->string());
    }
    if (!fs::is_directory(folder, ec)) {
        error = "cannot write into " + folder + ": it is not a folder";
        return false;
    }
    return true;
}

std::FILE* OutputFiles::Open(const std::string& path, std::string& error) {
    const fs::path name = fs::path(path).filename();
    if (path.empty() || name.empty() || name == "." || name == "..") {
        error = "the output '" + path + "' names a folder, not a file";
        return nullptr;
    }
    Output out;
    out.target = resolved(path);
    struct stat st;
    // Three cases: the target exists, it does not exist yet, or it cannot be examined, which is
    // refused.
    if (::stat(out.target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            error = "will not write " + out.target + ": it is not a regular file (only those are replaced)";
            return nullptr;
        }
        const Identity id{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
        if (isInput(id)) {
            error = "will not write " + out.target + ": it is a file this run reads";
            return nullptr;
        }
        for (const Output& other : _outputs) {
            Identity o;
            if (identify(other.target, o) && o.device == id.device && o.inode == id.inode) {
                error = "will not write " + out.target + " twice in one run";
                return nullptr;
            }
        }
        // An existing target keeps its permission bits; the mask drops the file type.
        out.mode = st.st_mode & 07777;
    } else if (errno == ENOENT) {
        // With no file there yet, there is no inode to compare, so the resolved paths are.
        for (const Output& other : _outputs) {
            if (other.target == out.target) {
                error = "will not write " + out.target + " twice in one run";
                return nullptr;
            }
        }
        out.mode = newFileMode();
    } else {
        error = "cannot write " + out.target + ": " + reason();
        return nullptr;
    }

    fs::path folder = fs::path(out.target).parent_path();
    // A bare file name has no parent path and goes into the current folder.
    if (folder.empty()) folder = ".";
    if (!makeFolders(folder.string(), error)) return nullptr;
    // A hidden name beside the target, so that the rename stays within one file system.
    std::string temporary = (folder / ("." + fs::path(out.target).filename().string() + ".XXXXXX")).string();
    // mkstemp writes the chosen name over the X's, so the string is copied to out.temporary only
    // afterwards.
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0) {
        error = "cannot write into " + folder.string() + ": " + reason();
        return nullptr;
    }
    out.temporary = temporary;
    out.file = ::fdopen(fd, "w");
    // This output is not in _outputs yet, so discard would not know of it; the descriptor and the
    // file are released here.
    if (!out.file) {
        error = "cannot write " + temporary + ": " + reason();
        ::close(fd);
        ::unlink(temporary.c_str());
        return nullptr;
    }
    _outputs.push_back(out);
    return out.file;
}

bool OutputFiles::Commit(std::string& error) {
    bool ok = true;
    // The loop goes on after a failure so that every stream is closed; only the first error is
    // reported.
    for (Output& out : _outputs) {
        if (!out.file) continue;
        // Bytes a full disk or a size limit refused show at the flush, the sync or the close.
        errno = 0;
        // ferror catches an earlier failed print even when this last flush succeeds.
        bool written = std::fflush(out.file) == 0 && !std::ferror(out.file);
        // Data is synced before the rename, so that a crash does not leave the target's name on
        // incomplete contents.
        written = written && ::fsync(::fileno(out.file)) == 0;
        // mkstemp creates the file for its owner alone, so the mode chosen in Open is applied
        // here.
        written = written && ::fchmod(::fileno(out.file), static_cast<mode_t>(out.mode)) == 0;
        // Kept because fclose may change errno; if only the close failed, errno itself holds the
        // reason.
        const int saved = errno;
        const bool closed = std::fclose(out.file) == 0;
        out.file = nullptr;
        if (ok && (!written || !closed)) {
            error = "cannot write " + out.target + ": " + std::strerror(written ? errno : saved);
            ok = false;
        }
    }
    if (!ok) {
        discard();
        return false;
    }
    for (auto it = _outputs.rbegin(); it != _outputs.rend(); ++it) {
        if (::rename(it->temporary.c_str(), it->target.c_str()) != 0) {
            error = "cannot replace " + it->target + ": " + reason();
            discard();
            return false;
        }
        // The temporary name no longer exists, and clearing it makes discard pass over this output
        // if a later rename fails.
        it->temporary.clear();
    }
    _committed = true;
    return true;
}

// Clears whatever it releases, so the destructor can run it again after a failed Commit without
// effect.
void OutputFiles::discard() {
    for (Output& out : _outputs) {
        if (out.file) std::fclose(out.file);
        out.file = nullptr;
        if (!out.temporary.empty()) ::unlink(out.temporary.c_str());
        out.temporary.clear();
    }
    // Only the folders this run made, innermost first, and only while empty.
    std::error_code ec;
    for (auto it = _madeFolders.rbegin(); it != _madeFolders.rend(); ++it) fs::remove(*it, ec);
    _madeFolders.clear();
}

}  // namespace standin
