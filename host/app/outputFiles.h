#pragma once
// The files one run of the application writes, replaced only when all of them are complete.
// Each is written to a temporary file in its target folder and renamed into place by Commit;
// until then, and after any failure, the files at the targets stay as they were. A target
// must name a regular file or none, and may not be a file the run reads (compared by
// identity, so that a link or another spelling of the path is caught too).

#include <cstdio>
#include <string>
#include <vector>

namespace standin {

class OutputFiles {
public:
    // inputs: the files the run reads (the plug-in library, its resources, the program);
    // ones that do not exist are left out.
    explicit OutputFiles(const std::vector<std::string>& inputs = {});
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;
    // Removes every temporary file not committed and the folders Open made for them.
    ~OutputFiles();

    // Checks path as a target and opens its temporary file for writing (lent to the caller
    // until Commit or destruction); missing folders leading to it are made. Null, with the
    // reason in error, when path names a folder, an existing file that is not a regular
    // one (a device, a pipe, a folder), an input of the run or a target already opened.
    std::FILE* Open(const std::string& path, std::string& error);

    // Finishes every temporary file and, when all were written in full, renames them into
    // place, the last opened first. False, with the reason in error, when a write failed;
    // then no target was replaced.
    bool Commit(std::string& error);

private:
    struct Identity {
        unsigned long long device = 0, inode = 0;
    };
    struct Output {
        std::string target;
        std::string temporary;
        std::FILE* file = nullptr;
        unsigned mode = 0;  // the permissions the target gets
    };
    static bool identify(const std::string& path, Identity& id);
    bool isInput(const Identity& id) const;
    bool makeFolders(const std::string& folder, std::string& error);
    void discard();

    std::vector<Identity> _inputs;
    std::vector<Output> _outputs;
    std::vector<std::string> _madeFolders;  // outermost first
    bool _committed = false;
};

}  // namespace standin
