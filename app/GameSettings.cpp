/*
 * Passes one run's folders and settings on to the game's subsystems, each through a call that
 * needs no object of the subsystem to exist yet.
 */
#include "app/GameSettings.h"

#include "game/common/PersistentData.h"
#include "game/common/ResourceFiles.h"
#include "game/common/StoreLink.h"
#include "game/common/StreamingAssets.h"
#include "game/library/MusicPackManager.h"
#include "game/library/UnlockItemCallBack.h"
#include "game/online/DailyUrl.h"
#include "game/online/ServerUrl.h"
#include "game/shell/StartSettings.h"
#include "game/toolkit/AdmobID.h"
#include "game/toolkit/IOSTool.h"
#include "game/toolkit/PromoManager.h"

void UseFoldersAndSettings(const engine::DataFolders& folders, const engine::Settings& settings) {
    // These three receive the address of the caller's object, not the object itself, so the caller
    // has to keep it alive for as long as they use it.
    StreamingAssets::UseFolders(&folders);
    ResourceFiles::UseFolders(&folders);
    PersistentData::UseFolders(&folders);
    ServerUrl::UseSettings(settings);
    DailyUrl::UseSettings(settings);
    TavrentTools::AdmobID::UseSettings(settings);
    StoreLink::UseSettings(settings);
    TavrentTools::PromoManager::UseSettings(settings);
    TavrentTools::IOSTool::UseSettings(settings);
    UnlockItemCallBack::UseSettings(settings);
    MusicPackManager::UseSettings(settings);
    StartSettings::UseSettings(settings);
}
