#pragma once
// sy::Chunk: one brace block of a scene file, its plain lines and its child blocks (each with the
// key of the line that opened it), both in file order. A chunk owns its children. trim and
// tokenize are the string routines every record reader takes lines apart with; the view forms
// beside them do the same without copying.

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sy {

// The longest line a file may hold, its line feed excluded. A longer line ends the readable file.
constexpr std::size_t CHUNK_LINE_LIMIT = 1023;
// The deepest block a file may open (the root is depth 0). An opening line that would go deeper
// ends the readable file as a too-long line does, which also bounds every reader that walks the
// tree by recursion.
constexpr unsigned CHUNK_DEPTH_LIMIT = 256;

class Chunk {
public:
    Chunk() = default;
    explicit Chunk(unsigned depth) : depth(depth) {}
    virtual ~Chunk() = default;
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    // Reads lines into this chunk and its new children until this chunk's closing line or the
    // end of the stream. False only when the stream is failed or bad on entry (nothing is read);
    // a file that stops early (a too-long line, blocks nested too deep, a closing line where no
    // block is open) is kept up to there, and a debug line says why and where.
    bool parse(std::istream& in);

    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::unique_ptr<Chunk>>> children;
    unsigned depth = 0;
};

// A plain line taken apart at its first blank: the key before it, the trimmed rest after it.
struct KeyValue {
    std::string_view key;
    std::string_view value;
};
KeyValue splitLine(std::string_view line);

// trim and tokenize on views: the same rules, no copy.
std::string_view trimmed(std::string_view s);
std::string_view nextField(std::string_view& rest, char delimiter);

}  // namespace sy

// s without blanks, tabs, line feeds, vertical tabs, form feeds and carriage returns at its ends.
std::string trim(const std::string& s);
// The text before the first delimiter, as it is, leaving in s the trimmed text after it; without
// a delimiter, all of s, leaving s empty.
std::string tokenize(std::string& s, unsigned char delimiter);
