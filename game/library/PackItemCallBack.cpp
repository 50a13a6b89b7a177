/*
 * Fills a recycled row in steps that can each end early. ScrollCellIndex first empties the row,
 * then goes from index to identifier through MuscPackVersion, to the record through
 * SongInfoManager and to the catalogue index through SongLibManager, which the cover needs.
 */
#include "game/library/PackItemCallBack.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/library/MuscPackVersion.h"
#include "game/library/SongCover.h"
#include "game/library/SongInfoManager.h"
#include "game/library/SongLibManager.h"

void PackItemCallBack::ScrollCellIndex(int idx) {
    gameObject().SetName("PackItem" + std::to_string(idx));
    ShowingIdx = idx;
    ShowNothing();
    if (!MuscPackVersion::mOpennengMusciIDs()) {
        engine::Log("当前曲包为空");
        return;
    }
    const std::optional<std::string> id = MuscPackVersion::GetID(idx);
    if (!id || id->empty()) {
        engine::Log("不存在");
        return;
    }
    engine::Log("songID:" + *id);
    const std::optional<SongInfo> info = SongInfoManager::GetInfo(*id);
    if (!info) {
        engine::Log("本地数据没有该音乐");
        return;
    }
    if (mArtistName) mArtistName->text = info->artist;
    if (mSondName) mSondName->text = info->songName;
    if (mPrice) mPrice->text = info->unlockCoin;
    buyID.clear();
    showingSongID = info->songID;
    // "0": not sold for coins, so no price tag.
    if (mBuyIcon) mBuyIcon->SetActive(info->unlockCoin != "0");
    const int index = SongLibManager::getInstance().IndexOf(showingSongID);
    // A song with a record but no catalogue index keeps its texts and a hidden cover, because
    // SongCover::Show uses the index on the catalogue's lists.
    if (mSoundIcon && index >= 0) {
        mSoundIcon->gameObject().SetActive(true);
        SongCover::Show(*this, *mSoundIcon, index, defaultCover,
                        [self = engine::Weak<PackItemCallBack>(this), song = showingSongID] {
                            // A download may end after the row is gone or reused, hence the weak
                            // reference and the identifier captured by value.
                            return self && self->showingSongID == song;
                        });
    }
}

void PackItemCallBack::ShowNothing() {
    for (engine::Text* label : {mArtistName, mSondName, mPrice})
        if (label) label->text.clear();
    // Also makes a pending cover of the former song fail its check, even when the row stays empty.
    showingSongID.clear();
    if (mBuyIcon) mBuyIcon->SetActive(false);
    if (mSoundIcon) mSoundIcon->gameObject().SetActive(false);
}
