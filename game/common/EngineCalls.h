#pragma once
// The one-line calls on the engine's services that components of every scene make: a
// sound effect, a toast, an analytics event, the global audio pause, the time of day. Each does nothing when
// its service is missing (headless runs and tests without it).

#include <chrono>
#include <string>
#include <string_view>

namespace EngineCalls {

// The chart of the tutorial: it costs no energy and gets no rate prompt.
inline constexpr std::string_view TutorialChart = "Novice Practice-easy";

// Plays the sound effect "Audio/" + name through the scene's EffectAudioManager.
void PlaySound(std::string_view name);
// Shows a short message through the ToastManager, when the scene has one.
void ShowToast(const std::string& text);
// Sends an analytics event.
void SendEvent(std::string_view name, std::string_view value = {});
// The date and time now: the engine's wall clock (tests set one), else the system's.
std::chrono::system_clock::time_point Now();
// Pauses or resumes every playing sound.
void SetAudioPaused(bool paused);
// Opens an address in the system browser.
void OpenUrl(std::string_view url);

}  // namespace EngineCalls
