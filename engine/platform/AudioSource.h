#pragma once
// A sound player on a scene object: its clip plays when asked and stops when the object
// goes, so a scene's music ends with its scene.

#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;   // what it plays; null: nothing
    bool loop = false;                       // starts again at the clip's end
    float volume = 1;                        // gain on the clip
    AudioGroup group = AudioGroup::Effects;  // whose volume scales it

    // Starts the clip from its beginning (again, when it plays already).
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnDestroy() override;

private:
    AudioSourceId playing = 0;
};

}  // namespace engine
