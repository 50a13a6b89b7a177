#pragma once
// The texts a button hands its controller to say what it means: the controller branches on
// them, the layouts and the tests press buttons by them.

namespace ButtonNames {

// ---- The terms panel of the start screen (GameLogin::OnClickButton)
inline constexpr const char* TermsOfService = "service";
inline constexpr const char* PrivacyPolicy = "policy";
inline constexpr const char* AcceptTerms = "accept";
inline constexpr const char* CloseTerms = "close";

// ---- The settings, pause and energy layers (PrefabButtonController::ClickButton)
inline constexpr const char* ShakeOff = "shake_off";
inline constexpr const char* ShakeOn = "shake_on";
inline constexpr const char* TimingUp = "timingUp";
inline constexpr const char* TimingDown = "timingDown";
inline constexpr const char* VisualUp = "visualUp";
inline constexpr const char* VisualDown = "visualDown";
inline constexpr const char* HitErrorBarOn = "hitErrorBarOn";
inline constexpr const char* HitErrorBarOff = "hitErrorBarOff";
inline constexpr const char* EnergyByCoin = "getEnergyByCoin";
inline constexpr const char* EnergyByVideo = "getEnergyByVideo";
inline constexpr const char* EnergyFull = "EnergyFull";
inline constexpr const char* Home = "home";
inline constexpr const char* Restart = "restart";

// ---- The extra-life offer before a play (NoteManager::ClickAddHp)
inline constexpr const char* Yes = "yes";
inline constexpr const char* No = "no";

}  // namespace ButtonNames
