// NoteManager's music at a practice rate: stretched to the rate, pitch kept, on a thread of
// its own so the loading panel keeps moving meanwhile.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/TimeStretch.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "game/gameplay/NoteManager.h"

void NoteManager::PrepareMusic() {
    if (!music || clock.rate == 1) {
        playedMusic = music;
        return;
    }
    // Not stretched, it is not played: the loading watchdog reports the failure.
    auto keep = [self = engine::Weak<NoteManager>(this)](std::shared_ptr<const engine::AudioClip> stretched) {
        if (!self) return;
        self->stretchFailed = !stretched->IsValid();
        if (self->stretchFailed) engine::LogError("NoteManager: the music could not be stretched");
        if (!self->stretchFailed) self->playedMusic = stretched;
    };
#ifdef __EMSCRIPTEN__
    keep(std::make_shared<const engine::AudioClip>(engine::TimeStretched(*music, clock.rate)));
#else
    engine::WorkQueue& mainThread = gameObject().GetEngine().GetWorkQueue();
    stretching = std::jthread([clip = music, rate = clock.rate, &mainThread, keep] {
        auto stretched = std::make_shared<const engine::AudioClip>(engine::TimeStretched(*clip, rate));
        mainThread.Post([keep, stretched] { keep(stretched); });
    });
#endif
}
