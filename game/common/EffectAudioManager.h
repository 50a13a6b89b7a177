#pragma once
// The one player of short sound effects ("Audio/" + name), kept across scene loads. A
// request while the main player is busy gets an extra player, removed 0.1 s after its
// clip ends.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class AudioClip;
}

class EffectAudioManager : public engine::Component {
public:
    // The registered player; else the first one in the scene, which is then registered.
    static EffectAudioManager* Instance();

    // A later copy (one that comes with another scene) removes itself.
    void Awake() override;
    void OnDestroy() override;

    void PlayAudioSource(std::string_view name);

    // Extra players alive now.
    std::size_t ExtraPlayerCount() const { return extras.size(); }
    // How many clips were loaded (replaying the main player's idle clip loads none).
    int LoadCount() const { return loads; }

private:
    static EffectAudioManager* _instacne;
    // Registers this one and keeps its object across scene loads.
    void Register();

    struct Extra {
        engine::AudioSourceId source;
        int id;
    };
    std::shared_ptr<const engine::AudioClip> mainClip;  // the main player's clip
    std::string mainClipName;
    engine::AudioSourceId mainSource = 0;
    std::vector<Extra> extras;
    int nextExtra = 0;
    int loads = 0;
};
