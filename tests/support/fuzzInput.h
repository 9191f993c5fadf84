#pragma once
// The fuzz targets' reader of their input: values taken from the front of the bytes in the
// machine's own layout; once the bytes run short every value reads as zero.

#include <cstddef>
#include <cstdint>
#include <cstring>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
    double number() { return take<double>(); }
    float single() { return take<float>(); }
    int integer() { return take<std::int32_t>(); }
    bool flag() { return take<std::uint8_t>() & 1; }
    std::uint8_t byte() { return take<std::uint8_t>(); }
    bool empty() const { return _size == 0; }

private:
    template <class T>
    T take() {
        T value{};
        if (_size < sizeof(T)) {
            _size = 0;
            return value;
        }
        std::memcpy(&value, _data, sizeof(T));
        _data += sizeof(T);
        _size -= sizeof(T);
        return value;
    }
    const std::uint8_t* _data;
    std::size_t _size;
};
