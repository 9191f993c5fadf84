#pragma once
// HostOwned: frees a host object (anything with a static T::Free(T*&)) on every path that does
// not release it, so an early answer cannot leak what the host handed over.

#include <utility>

template <class T>
class HostOwned {
public:
    HostOwned() = default;
    explicit HostOwned(T* object) : _object(object) {}
    ~HostOwned() { reset(); }
    HostOwned(const HostOwned&) = delete;
    HostOwned& operator=(const HostOwned&) = delete;
    HostOwned(HostOwned&& other) noexcept : _object(other.release()) {}
    HostOwned& operator=(HostOwned&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    T* get() const { return _object; }
    explicit operator bool() const { return _object != nullptr; }
    T* operator->() const { return _object; }
    // Hands the object over; this holds nothing afterwards.
    T* release() { return std::exchange(_object, nullptr); }
    // Frees the object held and holds object instead.
    void reset(T* object = nullptr) {
        T* old = std::exchange(_object, object);
        if (old) T::Free(old);
    }

private:
    T* _object = nullptr;
};
