#pragma once
// The main scene's top bar "home_ui_top_bg" under "Canvas": energy "{0}/5" with its
// recovery timer, coins and the star total, shown from the player record. Each call does
// nothing in a scene without the bar.

class TopBar {
public:
    TopBar() = delete;

    static void ShowEnergy();
    static void ShowCoins();
    static void ShowStars();
    // Shows or hides the recovery timer "img_energyTime_bg".
    static void ShowRecoveryTimer(bool shown);
};
