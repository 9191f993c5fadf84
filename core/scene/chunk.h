#pragma once
// sy::Chunk: one brace block of a scene file, its plain lines and its child blocks (each with the
// key of the line that opened it), both in file order. A chunk owns its children. trim and
// tokenize are the string routines every record reader takes lines apart with; the view forms
// beside them do the same without copying.

#include <cstddef>
#include <cstdint>
#include <iterator>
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

// The plain lines of one block, in file order, held in one buffer rather than one string each:
// a scene file is mostly short lines of numbers, which the tree then holds in little more than
// the file's own size. Read like a vector of strings whose elements are views; a view lives as
// long as the chunk and no line is added after it.
class ChunkLines {
public:
    class const_iterator {
    public:
        // Yields views by value, so it is an input iterator only.
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator(const ChunkLines* lines, std::size_t index) : _lines(lines), _index(index) {}
        std::string_view operator*() const { return (*_lines)[_index]; }
        const_iterator& operator++() {
            ++_index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++_index;
            return before;
        }
        bool operator==(const const_iterator& other) const { return _index == other._index; }
        bool operator!=(const const_iterator& other) const { return _index != other._index; }

    private:
        const ChunkLines* _lines;
        std::size_t _index;
    };

    std::size_t size() const { return _ends.size(); }
    bool empty() const { return _ends.empty(); }
    std::string_view operator[](std::size_t index) const {
        const std::size_t begin = index == 0 ? 0 : _ends[index - 1];
        return std::string_view(_text).substr(begin, _ends[index] - begin);
    }
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    // False, adding nothing, when the block's text would pass 4 GiB.
    bool push_back(std::string_view line);
    // Gives back what growing left over, once the block is complete.
    void shrink_to_fit();

private:
    std::string _text;
    std::vector<std::uint32_t> _ends;  // one past each line's last character in _text
};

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

    ChunkLines lines;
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
