/*
 * Turns a scene-file material record into a host material, and builds the texture tags that put
 * materials on objects. SylToC4d looks up the texture path once and passes it to one setter per
 * channel. Colour is written for every record whose material has that channel, while specular,
 * luminance and alpha are switched on only when the record or its image calls for them. Both
 * builders keep their new host object in a HostOwned until the last setting is stored, so an
 * exception on the way frees it; afterwards the caller owns it.
 */
#include "cinemaPlugin/hostMaterials.h"

#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/hostOwned.h"
#include "host/files/texturePath.h"
#include "host/interface/baseBitmap.h"

namespace {

// A null container yields the preset for every id, so callers can pass settings on untested.
bool setting(const BaseContainer* settings, LONG id, bool preset) {
    return settings ? settings->GetBool(id, preset) != 0 : preset;
}

// The colour and alpha channels both take their value from here, so the same image is sampled
// alike in the two.
LONG interpolation(const BaseContainer* settings) { return setting(settings, SYLIMPORT_MATERIAL_INTERPOLATION, false) ? 1 : 6; }

// The comparison is exact: a specular of (1, 1, 0.99) already counts as coloured and gets its own
// channel data.
bool isWhite(const mt::Color& c) { return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f; }

// One positive component is enough, so (0, 0, 0.1) glows and black does not.
bool glows(const mt::Color& c) { return c.r > 0.0f || c.g > 0.0f || c.b > 0.0f; }

// A channel container of a colour at full brightness.
BaseContainer colourSettings(const mt::Color& c) {
    BaseContainer bc;
    bc.SetVector(BASECHANNEL_COLOR_EX, SylvoToC4d(c));
    bc.SetReal(BASECHANNEL_BRIGHTNESS_EX, 1.0f);
    return bc;
}

void setColour(Material& mat, const BaseContainer* settings, const sy::SylMaterial& record, const Filename& texture) {
    BaseChannel* channel = mat.GetChannel(CHANNEL_COLOR);
    if (!channel) return;
    BaseContainer bc = colourSettings(record.diffuse);
    if (!record.textureFile.empty()) {
        bc.SetString(BASECHANNEL_TEXTURE, texture.GetFileString());
        bc.SetLong(BASECHANNEL_MIXMODE, setting(settings, SYLIMPORT_MATERIAL_MIX, false) ? 0 : 3);
        bc.SetLong(BASECHANNEL_INTERPOLATION, interpolation(settings));
    }
    channel->SetData(bc);
}

void setSpecular(Material& mat, const sy::SylMaterial& record) {
    BaseChannel* channel = mat.GetChannel(CHANNEL_SPECULARCOLOR);
    // For white the channel keeps the data and the on/off state the new material came with.
    if (!channel || isWhite(record.specular)) return;
    channel->SetData(colourSettings(record.specular));
    mat.SetChannelState(CHANNEL_SPECULARCOLOR, true);
}

void setLuminance(Material& mat, const sy::SylMaterial& record, const Filename& texture) {
    BaseChannel* channel = mat.GetChannel(CHANNEL_LUMINANCE);
    if (!channel || !glows(record.emission)) return;
    BaseContainer bc = colourSettings(record.emission);
    // An emission without a found texture still glows, in its plain colour.
    if (texture.Content()) {
        bc.SetString(BASECHANNEL_TEXTURE, texture.GetFileString());
        bc.SetLong(BASECHANNEL_MIXMODE, 2);
    }
    channel->SetData(bc);
    mat.SetChannelState(CHANNEL_LUMINANCE, true);
}

// The texture's alpha, when the file is an image with an alpha channel.
void setAlpha(Material& mat, const BaseContainer* settings, const Filename& texture) {
    if (!texture.Content()) return;
    BaseBitmap* bmp = BaseBitmap::Alloc();
    if (!bmp) return;
    // The image is loaded only to learn whether it has alpha. The && keeps the channel count from
    // being asked of a bitmap that failed to load, and the bitmap is freed before the next exit.
    const bool hasAlpha = bmp->Init(texture, -1) == IMAGERESULT_OK && bmp->GetChannelCount() > 0;
    BaseBitmap::Free(bmp);
    BaseChannel* channel = mat.GetChannel(CHANNEL_ALPHA);
    if (!hasAlpha || !channel) return;
    BaseContainer bc;
    bc.SetString(BASECHANNEL_TEXTURE, texture.GetFileString());
    bc.SetLong(BASECHANNEL_INTERPOLATION, interpolation(settings));
    channel->SetData(bc);
    mat.SetChannelState(CHANNEL_ALPHA, true);
    BaseContainer* own = mat.GetDataInstance();
    const bool alphaImage = setting(settings, SYLIMPORT_MATERIAL_ALPHA, true);
    // Image alpha is on either way; the setting chooses between the other two flags, so exactly
    // one of premultiplied and soft is set (premultiplied by default).
    own->SetBool(MATERIAL_ALPHA_IMAGEALPHA, true);
    own->SetBool(MATERIAL_ALPHA_PREMULTIPLIED, alphaImage);
    own->SetBool(MATERIAL_ALPHA_SOFT, !alphaImage);
}

}  // namespace

BaseMaterial* SylToC4d(const Filename& sceneFile, const BaseContainer* settings, const sy::SylMaterial& record) {
    Material* mat = Material::Alloc();
    if (!mat) return nullptr;
    // Freed should its settings run out of memory.
    HostOwned<BaseMaterial> owned(mat);
    mat->SetName(String(record.name.c_str()));
    // Only a plain relative name found beside the scene or in the host's texture folders.
    Filename texture;
    // texture starts out empty, and the luminance and alpha setters take an empty one to mean that
    // there is no image.
    if (!record.textureFile.empty())
        GenerateTexturePath(sceneFile.GetDirectory(), Filename(String(record.textureFile.c_str())), Filename(), &texture);
    setColour(*mat, settings, record, texture);
    setSpecular(*mat, record);
    setLuminance(*mat, record, texture);
    setAlpha(*mat, settings, texture);
    owned.release();
    return mat;
}

TextureTag* makeTextureTag(BaseMaterial* material, const mt::Vector& offset, const mt::Vector& scale,
                           const std::string& selection) {
    TextureTag* tag = TextureTag::Alloc();
    if (!tag) return nullptr;
    HostOwned<BaseTag> owned(tag);
    tag->SetMaterial(material);
    BaseContainer bc;
    bc.SetReal(TEXTURETAG_OFFSETX, ToReal(offset.x));
    bc.SetReal(TEXTURETAG_OFFSETY, ToReal(offset.y));
    bc.SetReal(TEXTURETAG_LENGTHX, ToReal(scale.x));
    bc.SetReal(TEXTURETAG_LENGTHY, ToReal(scale.y));
    bc.SetLong(TEXTURETAG_PROJECTION, 6);
    bc.SetLong(TEXTURETAG_SIDE, 0);
    bc.SetBool(TEXTURETAG_TILE, true);
    bc.SetBool(TEXTURETAG_SEAMLESS, false);
    bc.SetBool(TEXTURETAG_CONTINUE, false);
    bc.SetString(TEXTURETAG_RESTRICTION, String(selection.c_str()));
    // Merging adds these entries to the tag's own container and leaves its other entries as they
    // were.
    tag->GetDataInstance()->MergeContainer(bc);
    owned.release();
    return tag;
}
