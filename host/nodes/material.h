#pragma once
// Material: the standard material, with channels 0 to CHANNEL_COUNT - 1 (colour, luminance,
// alpha, specular colour, ...), each a container of settings and an enabled state. A new
// material has only its colour channel enabled and every channel's container empty.

#include <array>

#include "host/nodes/baseMaterial.h"
#include "host/values/baseContainer.h"

class BaseChannel {
public:
    // Merges the settings into the channel's (settings it does not hold stay).
    Bool SetData(const BaseContainer& settings);
    BaseContainer GetData() const { return _data; }

private:
    BaseContainer _data;
};

class Material : public BaseMaterial {
public:
    // A new material, owned by the caller until inserted; null on failure (kind OBJECT).
    static Material* Alloc();
    // The channel, lent; null for an id the material lacks.
    BaseChannel* GetChannel(LONG id);
    Bool GetChannelState(LONG id) const;
    void SetChannelState(LONG id, Bool on);

    BaseMaterial* GetClone(LONG flags, AliasTrans* trans) const override;

    static Material* standinAlloc();

private:
    Material() : BaseMaterial(MATERIAL_STANDARD) {}
    std::array<BaseChannel, CHANNEL_COUNT> _channels;
    std::array<bool, CHANNEL_COUNT> _channelOn{};
};
