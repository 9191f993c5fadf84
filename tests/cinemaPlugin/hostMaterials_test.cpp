// Host materials from scene material records: the colour channel with its texture settings,
// specular colour only when not white, luminance only when something glows, the alpha channel
// only for a found texture with alpha; the texture only when it passes the file policy; the
// texture tag's settings.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cinemaPlugin/hostMaterials.h"
#include "host/standin/failureInjection.h"
#include "host/standin/hostString.h"
#include "tests/support/standinFixture.h"
#include "tests/support/tiffHeader.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a scene folder of its own with small image files in it, and made holds the one
// material that TearDown frees.
class HostMaterials : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        // The running test's name is part of the folder, so tests do not meet in the same files;
        // remove_all drops what an earlier run left there.
        folder = fs::path(::testing::TempDir()) /
                 (std::string("hostMaterials_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "scene");
        std::ofstream(folder / "scene" / "plain.tif", std::ios::binary) << tiffHeader(0);
        std::ofstream(folder / "scene" / "alpha.tif", std::ios::binary) << tiffHeader(1);
        // This file exists and has the same header as alpha.tif but lies one level above the scene
        // folder, so a refusal of it cannot be put down to a missing file.
        std::ofstream(folder / "outside.tif", std::ios::binary) << tiffHeader(1);
        // No plant.syl is written; the tests hand over only its path, beside which the textures
        // lie.
        sceneFile = Filename(String((folder / "scene" / "plant.syl").string().c_str()));
    }
    // The material made from record with settings, owned by the test.
    Material* make(const sy::SylMaterial& record, const BaseContainer* settings = nullptr) {
        // The pointer in made is overwritten without a Free, so a test that calls make again must
        // free the former material first.
        BaseMaterial* mat = SylToC4d(sceneFile, settings, record);
        made = dynamic_cast<Material*>(mat);
        return made;
    }
    void TearDown() override {
        if (made) {
            // Free works on this base-typed copy, so made keeps its old value; a test that frees a
            // material midway has to clear or replace made itself, or it would be freed again
            // here.
            BaseMaterial* m = made;
            BaseMaterial::Free(m);
        }
        WithStandin::TearDown();
    }
    fs::path folder;
    Filename sceneFile;
    Material* made = nullptr;
};

// The base record for the tests: its specular is white, so that channel stays off, and the three
// diffuse components differ, so a swapped pair would show.
sy::SylMaterial white() {
    sy::SylMaterial m;
    m.name = "Bark";
    m.diffuse = {0.5f, 0.25f, 1.0f};
    m.specular = {1.0f, 1.0f, 1.0f};
    return m;
}

TEST_F(HostMaterials, AnUntexturedRecordSetsOnlyTheColour) {
    Material* mat = make(white());
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(standin::text(mat->GetName()), "Bark");
    const BaseContainer colour = mat->GetChannel(CHANNEL_COLOR)->GetData();
    EXPECT_EQ(colour.GetVector(BASECHANNEL_COLOR_EX), Vector(0.5f, 0.25f, 1.0f));
    EXPECT_EQ(colour.GetReal(BASECHANNEL_BRIGHTNESS_EX), 1.0f);
    // The key must be absent, not merely empty: a record that names a texture which is not found
    // stores an empty string instead.
    EXPECT_EQ(colour.FindIndex(BASECHANNEL_TEXTURE), NOTOK);
    EXPECT_FALSE(mat->GetChannelState(CHANNEL_SPECULARCOLOR));
    // An unused channel is not only switched off, its container stays empty too.
    EXPECT_EQ(mat->GetChannel(CHANNEL_SPECULARCOLOR)->GetData().GetCount(), 0);
    EXPECT_FALSE(mat->GetChannelState(CHANNEL_LUMINANCE));
    EXPECT_FALSE(mat->GetChannelState(CHANNEL_ALPHA));
}

TEST_F(HostMaterials, SpecularAndEmissionFollowTheirRules) {
    struct Case {
        mt::Color specular, emission;
        bool specularOn, luminanceOn;
    };
    // White is compared exactly, so 0.999 in one component already turns specular on. For
    // luminance one component above zero is enough (0.01 in green), while negative components do
    // not count as glowing.
    const Case cases[] = {
        {{1, 1, 1}, {0, 0, 0}, false, false},
        {{1, 1, 0.999f}, {0, 0, 0}, true, false},
        {{0, 0, 0}, {0, 0.01f, 0}, true, true},  // a black specular is set and enabled
        {{1, 1, 1}, {-1, 0, -0.5f}, false, false},
    };
    for (const Case& c : cases) {
        sy::SylMaterial record = white();
        record.specular = c.specular;
        record.emission = c.emission;
        Material* mat = make(record);
        EXPECT_EQ(mat->GetChannelState(CHANNEL_SPECULARCOLOR) != 0, c.specularOn);
        EXPECT_EQ(mat->GetChannelState(CHANNEL_LUMINANCE) != 0, c.luminanceOn);
        if (c.specularOn) {
            EXPECT_EQ(mat->GetChannel(CHANNEL_SPECULARCOLOR)->GetData().GetVector(BASECHANNEL_COLOR_EX),
                      Vector(c.specular.r, c.specular.g, c.specular.b));
        }
        if (c.luminanceOn) {
            EXPECT_EQ(mat->GetChannel(CHANNEL_LUMINANCE)->GetData().GetVector(BASECHANNEL_COLOR_EX),
                      Vector(c.emission.r, c.emission.g, c.emission.b));
        }
        // Freed and cleared in each pass, so that the next make loses nothing and TearDown does
        // not free the last material twice.
        BaseMaterial* m = made;
        BaseMaterial::Free(m);
        made = nullptr;
    }
}

TEST_F(HostMaterials, TexturesAreUsedOnlyWhenFoundByThePolicy) {
    struct Case {
        const char* file;
        const char* inChannels;  // the texture name the channels get ("" when unresolved)
        bool alpha;
    };
    // The first two files lie in the scene folder. The other three names must all end as
    // unresolved: one has no file, one climbs out of the folder and one is an absolute path.
    const Case cases[] = {
        {"alpha.tif", "alpha.tif", true},
        {"plain.tif", "plain.tif", false},
        {"missing.tif", "", false},
        {"../outside.tif", "", false},
        {"/etc/hostname", "", false},
    };
    for (const Case& c : cases) {
        sy::SylMaterial record = white();
        record.textureFile = c.file;
        // A glowing record turns luminance on, so that channel's texture can be checked as well.
        record.emission = {0.2f, 0.2f, 0.2f};
        BaseContainer settings;
        // These three values give results that differ from those without a container:
        // interpolation 1 instead of 6, mix mode 0 instead of 3, and both alpha flags reversed. A
        // container that was ignored would therefore fail here.
        settings.SetBool(SYLIMPORT_MATERIAL_INTERPOLATION, true);
        settings.SetBool(SYLIMPORT_MATERIAL_MIX, true);
        settings.SetBool(SYLIMPORT_MATERIAL_ALPHA, false);
        Material* mat = make(record, &settings);
        // The colour channel takes the texture settings even for an unresolved name.
        const BaseContainer colour = mat->GetChannel(CHANNEL_COLOR)->GetData();
        // The fallback "unset" tells a missing key from a stored empty string; an unresolved name
        // must give the latter.
        EXPECT_EQ(standin::text(colour.GetString(BASECHANNEL_TEXTURE, String("unset"))), c.inChannels) << c.file;
        EXPECT_EQ(colour.GetLong(BASECHANNEL_MIXMODE), 0) << c.file;
        EXPECT_EQ(colour.GetLong(BASECHANNEL_INTERPOLATION), 1) << c.file;
        // Luminance and alpha only with a found texture.
        const BaseContainer glow = mat->GetChannel(CHANNEL_LUMINANCE)->GetData();
        // The first character of the expected name is zero exactly when the name is empty, that
        // is, when no texture was found.
        EXPECT_EQ(glow.FindIndex(BASECHANNEL_TEXTURE) != NOTOK, *c.inChannels != 0) << c.file;
        if (*c.inChannels) {
            // Luminance has mix mode 2 although the same settings gave the colour channel 0.
            EXPECT_EQ(glow.GetLong(BASECHANNEL_MIXMODE), 2);
        }
        EXPECT_EQ(mat->GetChannelState(CHANNEL_ALPHA) != 0, c.alpha) << c.file;
        const BaseContainer* own = mat->GetDataInstance();
        if (c.alpha) {
            EXPECT_EQ(standin::text(mat->GetChannel(CHANNEL_ALPHA)->GetData().GetString(BASECHANNEL_TEXTURE)), c.file);
            EXPECT_TRUE(own->GetBool(MATERIAL_ALPHA_IMAGEALPHA));
            // With true as the fallback, a key that was never written would fail here instead of
            // passing as false.
            EXPECT_FALSE(own->GetBool(MATERIAL_ALPHA_PREMULTIPLIED, true));
            EXPECT_TRUE(own->GetBool(MATERIAL_ALPHA_SOFT));
        } else {
            // Without alpha, nothing may be written to the material's own container, not even
            // flags set to false.
            EXPECT_EQ(own->GetCount(), 0) << c.file;
        }
        BaseMaterial* m = made;
        BaseMaterial::Free(m);
        made = nullptr;
    }
}

TEST_F(HostMaterials, DefaultSettingsWithoutAContainer) {
    sy::SylMaterial record = white();
    record.textureFile = "alpha.tif";
    Material* mat = make(record);
    const BaseContainer colour = mat->GetChannel(CHANNEL_COLOR)->GetData();
    EXPECT_EQ(colour.GetLong(BASECHANNEL_MIXMODE), 3);
    EXPECT_EQ(colour.GetLong(BASECHANNEL_INTERPOLATION), 6);
    EXPECT_TRUE(mat->GetDataInstance()->GetBool(MATERIAL_ALPHA_PREMULTIPLIED));
    EXPECT_FALSE(mat->GetDataInstance()->GetBool(MATERIAL_ALPHA_SOFT, true));
    // Without a bitmap the alpha is left out; the material is still made.
    BaseMaterial* m = made;
    BaseMaterial::Free(m);
    // The failure is armed after the first material is freed and just before the second is made,
    // so it strikes the bitmap that this make asks for.
    standin::failNext(standin::AllocKind::BITMAP);
    mat = make(record);
    ASSERT_NE(mat, nullptr);
    EXPECT_FALSE(mat->GetChannelState(CHANNEL_ALPHA));
}

TEST_F(HostMaterials, TheTextureTagCarriesOffsetScaleAndSelection) {
    Material* mat = make(white());
    // The third components, 9 and 0, have no counterpart among the tag's values checked below; the
    // negative scale -1 must arrive unchanged.
    TextureTag* tag = makeTextureTag(mat, mt::Vector{0.25, 0.5, 9}, mt::Vector{2, -1, 0}, "3");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetMaterial(), mat);
    const BaseContainer* bc = tag->GetDataInstance();
    EXPECT_EQ(bc->GetReal(TEXTURETAG_OFFSETX), 0.25f);
    EXPECT_EQ(bc->GetReal(TEXTURETAG_OFFSETY), 0.5f);
    EXPECT_EQ(bc->GetReal(TEXTURETAG_LENGTHX), 2.0f);
    EXPECT_EQ(bc->GetReal(TEXTURETAG_LENGTHY), -1.0f);
    EXPECT_EQ(bc->GetLong(TEXTURETAG_PROJECTION), 6);
    // The fallback -1 keeps a missing key from passing as the expected 0.
    EXPECT_EQ(bc->GetLong(TEXTURETAG_SIDE, -1), 0);
    EXPECT_TRUE(bc->GetBool(TEXTURETAG_TILE));
    EXPECT_FALSE(bc->GetBool(TEXTURETAG_SEAMLESS, true));
    EXPECT_FALSE(bc->GetBool(TEXTURETAG_CONTINUE, true));
    EXPECT_EQ(standin::text(bc->GetString(TEXTURETAG_RESTRICTION)), "3");
    // The tag was never attached to an object, so the test frees it itself; the material stays for
    // TearDown.
    BaseTag* plain = tag;
    BaseTag::Free(plain);
    standin::failNext(standin::AllocKind::TAG);
    EXPECT_EQ(makeTextureTag(mat, mt::Vector{}, mt::Vector{1, 1, 1}, ""), nullptr);
}

}  // namespace
