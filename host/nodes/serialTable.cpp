#include "host/nodes/serialTable.h"

std::size_t SerialTable::home(unsigned long long serial) const {
    // Serials are consecutive: a multiplicative hash spreads them over the table.
    return static_cast<std::size_t>((serial * 0x9e3779b97f4a7c15ull) >> 32) & (_slots.size() - 1);
}

void SerialTable::grow() {
    std::vector<Slot> old(_slots.empty() ? 64 : 2 * _slots.size());
    old.swap(_slots);
    for (const Slot& s : old)
        if (s.serial) {
            std::size_t i = home(s.serial);
            while (_slots[i].serial) i = (i + 1) & (_slots.size() - 1);
            _slots[i] = s;
        }
}

void SerialTable::add(unsigned long long serial, BaseList2D* node) {
    if (2 * (_count + 1) > _slots.size()) grow();
    std::size_t i = home(serial);
    while (_slots[i].serial) i = (i + 1) & (_slots.size() - 1);
    _slots[i] = Slot{serial, node};
    ++_count;
}

BaseList2D* SerialTable::find(unsigned long long serial) const {
    if (serial == 0 || _slots.empty()) return nullptr;
    for (std::size_t i = home(serial); _slots[i].serial; i = (i + 1) & (_slots.size() - 1))
        if (_slots[i].serial == serial) return _slots[i].node;
    return nullptr;
}

void SerialTable::remove(unsigned long long serial) {
    if (serial == 0 || _slots.empty()) return;
    const std::size_t mask = _slots.size() - 1;
    std::size_t i = home(serial);
    while (_slots[i].serial != serial) {
        if (!_slots[i].serial) return;
        i = (i + 1) & mask;
    }
    // Later entries of the run move back into the gap when the gap lies on their way from
    // their home slot, so that every entry stays reachable without markers.
    for (std::size_t k = (i + 1) & mask; _slots[k].serial; k = (k + 1) & mask) {
        const std::size_t h = home(_slots[k].serial);
        const bool gapOnWay = i <= k ? (h <= i || h > k) : (h <= i && h > k);
        if (gapOnWay) {
            _slots[i] = _slots[k];
            i = k;
        }
    }
    _slots[i] = Slot();
    --_count;
}
