#pragma once
// A table test of an id header: every name beside the number it must keep, since stored
// files, resources and the host know the numbers.

#include <gtest/gtest.h>

#include <initializer_list>

struct IdCase {
    long long id;
    long long number;
    const char* name;
};

// IdCase{NAME, number, "NAME"}: the name is written once.
#define ID_CASE(name, number) IdCase{static_cast<long long>(name), number, #name}

inline void expectIds(std::initializer_list<IdCase> cases) {
    for (const IdCase& c : cases) EXPECT_EQ(c.id, c.number) << c.name;
}
