#pragma once
// Scene texts for the translation tests: one Struct block read into its record, and whole files
// written to a temporary file and loaded into a recording builder at the import scale 100.

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "core/foundation/parameterSetData.h"
#include "core/scene/structData.h"
#include "tests/scene/recordingLoader.h"
#include "tests/scene/sceneText.h"

// The record of a Struct block holding these lines and blocks.
inline sy::StructData structFrom(std::initializer_list<const char*> lines) {
    std::string text = "Struct {\n";
    for (const char* line : lines) text += std::string(line) + "\n";
    ParsedText parsed(text + "}\n");
    return sy::StructData(1, *parsed.root.children.at(0).second);
}

// A file that lives as long as the object, named after the running test, since tests run side by
// side.
inline std::string testFileName(const std::string& suffix) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(test->test_suite_name()) + "_" + test->name() + "_" + suffix;
}
struct SceneFile {
    explicit SceneFile(const std::string& text, const std::string& name = "scene.syl")
        : path(::testing::TempDir() + testFileName(name)) {
        std::ofstream(path, std::ios::binary) << text;
    }
    ~SceneFile() { std::remove(path.c_str()); }
    std::string path;
};

// Import settings at the given scale.
inline sy::ParameterSetData importSettings(double scale = 100.0) {
    sy::ParameterSetData settings;
    settings.setFloat(2011, scale);
    return settings;
}

// The file's text loaded into the builder.
inline bool loadText(RecordingLoader& loader, const std::string& text, double scale = 100.0) {
    const SceneFile file(text);
    return loader.load(importSettings(scale), file.path);
}
