// Materials, texture tags and texture files: channels keep merged settings and their own
// enabled state; a texture is found only as a plain relative name of a regular file inside the
// document's folder or the host's texture folders; a TIFF's extra samples are its alpha
// channels.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/files/texturePath.h"
#include "host/interface/baseBitmap.h"
#include "host/nodes/material.h"
#include "host/nodes/textureTag.h"
#include "host/standin/failureInjection.h"
#include "host/standin/hostString.h"
#include "host/standin/texturePath.h"
#include "tests/support/standinFixture.h"
#include "tests/support/tiffHeader.h"

namespace {

namespace fs = std::filesystem;

// Builds a small tree under a folder named after the running test, so parallel test processes do
// not disturb each other: scene with its tex folder, library as a host texture folder, and
// secret.tif beside them, outside both.
class Textures : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        root = fs::path(::testing::TempDir()) / (std::string("textures_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers from an earlier run would make create_symlink throw, as it does not replace an
        // existing link.
        fs::remove_all(root);
        fs::create_directories(root / "scene" / "tex");
        fs::create_directories(root / "library");
        // A folder with an image's name, to show that existing is not enough.
        fs::create_directories(root / "scene" / "folder.tif");
        write(root / "scene" / "bark.tif");
        write(root / "scene" / "tex" / "leaf.tif");
        write(root / "library" / "stone.tif");
        write(root / "secret.tif");
        fs::create_symlink(root / "secret.tif", root / "scene" / "link.tif");
    }
    static void write(const fs::path& p) { std::ofstream(p) << "image"; }
    Filename scene() const { return Filename(String((root / "scene").string().c_str())); }
    fs::path root;
};

TEST_F(Textures, OnlyPlainRelativeNamesInsideTheFoldersAreFound) {
    standin::setTexturePaths({Filename(String((root / "library").string().c_str()))});
    struct Case {
        const char* name;
        const char* expect;  // below root, or "" when refused or missing
    };
    // Refusal goes by the form of the name, not only by where it leads: tex/../bark.tif would end
    // at an existing file in the scene folder and is still refused. Drive letters and backslash
    // shares are refused too, though some systems would take them for ordinary file names.
    const Case cases[] = {
        {"bark.tif", "scene/bark.tif"},
        {"tex/leaf.tif", "scene/tex/leaf.tif"},
        {"stone.tif", "library/stone.tif"},  // from the host's texture folder
        {"missing.tif", ""},
        {"../secret.tif", ""},
        {"tex/../bark.tif", ""},
        {"/etc/passwd", ""},
        {"\\\\server\\share\\bark.tif", ""},
        {"//server/share/bark.tif", ""},
        {"C:\\textures\\bark.tif", ""},
        {"c:bark.tif", ""},
        {"link.tif", ""},  // leads outside the folder
        {"folder.tif", ""},  // no regular file
        {"", ""},
    };
    for (const Case& c : cases) {
        // Starts with a name in it, so that a refusal has to clear the result as well as return
        // false.
        Filename found("stale");
        const Bool ok = GenerateTexturePath(scene(), Filename(c.name), Filename(), &found);
        // The result has its links resolved, so the expected path is made canonical too; the
        // temporary folder may itself lie behind a link.
        const std::string expect = *c.expect ? fs::canonical(root / c.expect).string() : std::string();
        EXPECT_EQ(ok != 0, !expect.empty()) << c.name;
        EXPECT_EQ(standin::text(found.GetString()), expect) << c.name;
    }
}

TEST_F(Textures, AResetForgetsTheTextureFolders) {
    standin::setTexturePaths({Filename(String((root / "library").string().c_str()))});
    standin::reset();
    Filename found;
    // The file is still on disk; only the list of folders is gone.
    EXPECT_FALSE(GenerateTexturePath(scene(), Filename("stone.tif"), Filename(), &found));
}

TEST_F(Textures, ChannelsMergeSettingsAndKeepTheirState) {
    Material* mat = Material::Alloc();
    ASSERT_NE(mat, nullptr);
    EXPECT_TRUE(mat->GetChannelState(CHANNEL_COLOR));
    EXPECT_FALSE(mat->GetChannelState(CHANNEL_SPECULARCOLOR));
    // CHANNEL_COUNT is one past the last channel; out of range on either side the answer is null.
    EXPECT_EQ(mat->GetChannel(CHANNEL_COUNT), nullptr);
    EXPECT_EQ(mat->GetChannel(-1), nullptr);
    BaseContainer first, second;
    first.SetLong(BASECHANNEL_MIXMODE, 3);
    first.SetReal(BASECHANNEL_BRIGHTNESS_EX, 0.5f);
    second.SetReal(BASECHANNEL_BRIGHTNESS_EX, 1.0f);
    mat->GetChannel(CHANNEL_LUMINANCE)->SetData(first);
    // SetData merges: the second container lacks the mix mode, so 3 from the first stays, while
    // brightness goes from 0.5 to 1.
    mat->GetChannel(CHANNEL_LUMINANCE)->SetData(second);
    mat->SetChannelState(CHANNEL_LUMINANCE, true);
    const BaseContainer got = mat->GetChannel(CHANNEL_LUMINANCE)->GetData();
    EXPECT_EQ(got.GetLong(BASECHANNEL_MIXMODE), 3);
    EXPECT_EQ(got.GetReal(BASECHANNEL_BRIGHTNESS_EX), 1.0f);
    // A clone keeps the channels.
    BaseMaterial* copy = mat->GetClone(0, nullptr);
    auto* copied = dynamic_cast<Material*>(copy);
    // The clone comes back as a BaseMaterial, so the cast also proves that its real type was kept.
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->GetChannelState(CHANNEL_LUMINANCE));
    EXPECT_EQ(copied->GetChannel(CHANNEL_LUMINANCE)->GetData(), got);
    BaseMaterial::Free(copy);
    BaseMaterial* plain = mat;
    BaseMaterial::Free(plain);
    // The standard type through BaseMaterial is a Material too.
    BaseMaterial* standard = BaseMaterial::Alloc(MATERIAL_STANDARD);
    EXPECT_NE(dynamic_cast<Material*>(standard), nullptr);
    BaseMaterial::Free(standard);
    // A texture tag counts as a TAG allocation for failure injection.
    standin::failNext(standin::AllocKind::TAG);
    EXPECT_EQ(TextureTag::Alloc(), nullptr);
}

TEST_F(Textures, ExtraSamplesAreAlphaChannels) {
    for (unsigned extra : {0u, 1u, 2u}) {
        const fs::path p = root / ("alpha" + std::to_string(extra) + ".tif");
        std::ofstream(p, std::ios::binary) << tiffHeader(extra);
        BaseBitmap* bmp = BaseBitmap::Alloc();
        ASSERT_EQ(bmp->Init(Filename(String(p.string().c_str()))), IMAGERESULT_OK);
        EXPECT_EQ(bmp->GetChannelCount(), static_cast<LONG>(extra));
        // Reuses the loaded bitmap: a failed Init must drop the channel count of the image read
        // before, for instance from 2 to 0.
        EXPECT_EQ(bmp->Init(Filename("/nonexistent/none.tif")), IMAGERESULT_NOTEXISTING);
        EXPECT_EQ(bmp->GetChannelCount(), 0);
        BaseBitmap::Free(bmp);
    }
}

}  // namespace
