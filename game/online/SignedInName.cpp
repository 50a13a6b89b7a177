#include "game/online/SignedInName.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/common/NumberText.h"
#include "game/online/ServerRequest.h"
#include "game/player/PlayerLocalData.h"

using ServerManager::ServerRequest;

namespace {

int Count(const std::string& text) {
    return NumberText::ParseInt(text).value_or(0);
}

}  // namespace

void SignedInName::Publish(const std::string& name, std::function<void(bool)> done) {
    const auto report = [done = std::move(done)](bool success) {
        if (done) done(success);
    };
    const std::string user = PlayerLocalData::userID();
    if (user.empty() || name.empty()) {
        engine::Log("The signed-in name waits for a game-server account.");
        return report(false);
    }
    ServerRequest reader;
    reader.GetUserInfo(
        user, user,
        [user, name, report](bool success, std::string text) {
            const auto row = success ? ServerRequest::Server_data::Parse(text) : std::nullopt;
            if (!row) {
                engine::LogWarning("The signed-in name was not sent: the profile could not be read.");
                return report(false);
            }
            ServerRequest writer;
            writer.UpdateUserInfo(user, name, row->avatar, Count(row->coin), Count(row->crown),
                                  Count(row->star), Count(row->speed), Count(row->is_vip), Count(row->level),
                                  Count(row->diamond), Count(row->physicalpower), row->unlockball,
                                  row->unlockmusic, row->user_data, [report](bool taken) {
                                      if (!taken)
                                          engine::LogWarning("The game server refused the signed-in name.");
                                      report(taken);
                                  });
        },
        [report] { report(false); });
}
