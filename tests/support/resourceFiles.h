#pragma once
// Checks of the plug-in's resource files as the host would find them under its plug-in path.

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "host/files/resource.h"
#include "host/standin/hostString.h"

// Whether res/icons/NAME under the plug-in path is there and starts as a little-endian TIFF.
inline ::testing::AssertionResult isTiffIcon(const char* name) {
    const Filename icon = GeGetPluginPath() + "res" + "icons" + name;
    std::ifstream in(standin::text(icon.GetString()), std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4)) return ::testing::AssertionFailure() << name << " cannot be read";
    if (std::string(magic, 4) != std::string("II*\0", 4)) return ::testing::AssertionFailure() << name << " is no TIFF";
    return ::testing::AssertionSuccess();
}
