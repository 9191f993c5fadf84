#include "core/scene/chunk.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "core/foundation/message.h"

namespace sy {

namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// What a line of the file does to the block structure.
enum class LineKind { PLAIN, OPENS, CLOSES };

LineKind kindOf(std::string_view line) {
    if (line.empty()) return LineKind::PLAIN;
    if (line.back() == '{') return LineKind::OPENS;
    if (line.back() != '}') return LineKind::PLAIN;
    // A value such as "Photo {0,1,0}" balances its braces and stays a line.
    const auto opening = std::count(line.begin(), line.end(), '{');
    const auto closing = std::count(line.begin(), line.end(), '}');
    return opening < closing ? LineKind::CLOSES : LineKind::PLAIN;
}

// A line as the blocks see it: up to its first NUL, one carriage return off each end.
std::string_view cleaned(const char* buffer) {
    std::string_view line(buffer, std::strlen(buffer));
    if (!line.empty() && line.front() == '\r') line.remove_prefix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

void stopped(unsigned long lineNumber, const std::string& why) {
    msg.debug("Scene file: line " + std::to_string(lineNumber) + " " + why);
}

// The blocks open while a file is read, innermost last; the first is the chunk being parsed.
// Kept on the heap rather than in a recursion, so that no file can exhaust the stack.
class BlockReader {
public:
    BlockReader(Chunk& outermost, std::istream& in) : _in(in), _open{&outermost} {}

    void run() {
        while (readLine()) {
            if (_buffer[0] == '\0') continue;  // an empty line, or one that begins with NUL
            if (!handle(cleaned(_buffer))) break;
        }
        for (Chunk* open : _open) open->lines.shrink_to_fit();  // blocks the file left open
    }

private:
    // False at the end of the stream and at a line the reader cannot take whole.
    bool readLine() {
        _in.getline(_buffer, sizeof _buffer);
        ++_lineNumber;
        if (!_in.fail()) return true;  // a last line without a line feed included
        if (_in.bad())
            stopped(_lineNumber, "cannot be read; the file is read up to the line before it");
        else if (!_in.eof())  // the buffer filled before a line feed came
            stopped(_lineNumber, "is longer than " + std::to_string(CHUNK_LINE_LIMIT) +
                                     " characters; the file is read up to the line before it");
        return false;
    }

    // False when the reading ends at this line.
    bool handle(std::string_view line) {
        Chunk& current = *_open.back();
        switch (kindOf(line)) {
        case LineKind::PLAIN:
            return keep(current, line);
        case LineKind::OPENS:
            return open(current, line);
        case LineKind::CLOSES:
            return close(current, line);
        }
        return true;
    }

    bool open(Chunk& parent, std::string_view line) {
        if (parent.depth >= CHUNK_DEPTH_LIMIT) {
            stopped(_lineNumber, "opens a block nested deeper than " + std::to_string(CHUNK_DEPTH_LIMIT) +
                                     " levels; the file is read up to the line before it");
            return false;
        }
        const std::size_t blank = line.find(' ');
        const std::string_view key = blank == std::string_view::npos ? line : line.substr(0, blank);
        parent.children.emplace_back(std::string(key), std::make_unique<Chunk>(parent.depth + 1));
        _open.push_back(parent.children.back().second.get());
        return true;
    }

    bool keep(Chunk& current, std::string_view line) {
        if (current.lines.push_back(line)) return true;
        stopped(_lineNumber, "does not fit into its block; the file is read up to the line before it");
        return false;
    }

    bool close(Chunk& current, std::string_view line) {
        if (line.size() > 1 && !keep(current, line.substr(0, line.size() - 1))) return false;
        current.lines.shrink_to_fit();
        if (_open.size() > 1) {
            _open.pop_back();
            return true;
        }
        // The outermost chunk ends here. For the file's root that leaves the rest unread.
        if (current.depth == 0 && _in.peek() != std::istream::traits_type::eof())
            stopped(_lineNumber, "closes a block where none is open; the lines after it are not read");
        return false;
    }

    std::istream& _in;
    std::vector<Chunk*> _open;
    char _buffer[CHUNK_LINE_LIMIT + 1];
    unsigned long _lineNumber = 0;
};

}  // namespace

bool Chunk::parse(std::istream& in) {
    if (in.fail()) return false;
    try {
        BlockReader(*this, in).run();
    } catch (const std::bad_alloc&) {
        // Everything read so far stays; the file's own size bounds what a reading can take.
        msg.debug("Scene file: out of memory; the file is read up to there");
    }
    return true;
}

bool ChunkLines::push_back(std::string_view line) {
    if (line.size() > std::numeric_limits<std::uint32_t>::max() - _text.size()) return false;
    _text.append(line);
    _ends.push_back(static_cast<std::uint32_t>(_text.size()));
    return true;
}

void ChunkLines::shrink_to_fit() {
    _text.shrink_to_fit();
    _ends.shrink_to_fit();
}

KeyValue splitLine(std::string_view line) {
    KeyValue out;
    out.key = nextField(line, ' ');
    out.value = line;
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view nextField(std::string_view& rest, char delimiter) {
    const std::size_t at = rest.find(delimiter);
    if (at == std::string_view::npos) {
        const std::string_view field = rest;
        rest = std::string_view();
        return field;
    }
    const std::string_view field = rest.substr(0, at);
    rest = trimmed(rest.substr(at + 1));
    return field;
}

}  // namespace sy

std::string trim(const std::string& s) { return std::string(sy::trimmed(s)); }

std::string tokenize(std::string& s, unsigned char delimiter) {
    std::string_view rest(s);
    std::string field(sy::nextField(rest, static_cast<char>(delimiter)));
    s = std::string(rest);
    return field;
}
