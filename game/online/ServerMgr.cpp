/*
 * Runs requests as coroutines on one lasting component and hands each result over through
 * server_Get_Data. The daily operations build an address or form and start Server_Get or
 * Server_Post, which suspends until the reply, stores the body and then runs the action. A later
 * success overwrites the slot, so an action should read it at once. Failures skip the action,
 * leave the previous body in place and may trigger one account renewal.
 */
#include "game/online/ServerMgr.h"

#include <cctype>
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/services/HttpAwait.h"
#include "game/online/DailyUrl.h"
#include "game/online/DeviceAccount.h"
#include "game/online/GameServerHttp.h"
#include "game/online/ListenLoadingStatue.h"
#include "game/online/ServerToken.h"

engine::Weak<ServerMgr> ServerMgr::instance;

// The weak reference makes this recover by itself: if the component has been destroyed, the next
// call builds a new one.
ServerMgr& ServerMgr::Instance() {
    if (ServerMgr* existing = instance.Get()) return *existing;
    engine::GameObject& holder = engine::CreateObject("ServerMgr");
    engine::DontDestroyOnLoad(holder);
    ServerMgr& manager = holder.AddComponent<ServerMgr>();
    instance = &manager;
    return manager;
}

// Parameters are taken by value because they must live in the coroutine across the wait; a
// reference could dangle by then.
engine::Routine ServerMgr::Server_Get(std::string url, Form, Action action) {
    engine::Log("加载中...");
    mLoading(Loading::Loading);
    // Named first: GCC 12 destroys a temporary inside a co_await expression twice.
    engine::HttpRequest request{.method = engine::HttpRequest::Method::Get, .url = url};
    // The address was copied into the request, not moved, because it is passed here once more.
    std::shared_ptr<engine::HttpTransfer> transfer = GameServerHttp::Send(std::move(request), url);
    const engine::HttpResponse response = co_await transfer;
    if (!response.Ok()) {
        engine::LogWarning("下载失败");
        mLoading(Loading::LoadFaild);
        RenewAccountWhenUnknown(response);
        co_return;
    }
    // The state changes before the body is stored, so listeners notified here still find the
    // previous reply in the slot.
    mLoading(Loading::LoadSuccess);
    server_Get_Data = response.body;
    if (action) action();
}

// The address is copied into the request because the failure message needs it after the wait.
engine::Routine ServerMgr::Server_Post(std::string url, Form wWWForm, Action action) {
    engine::HttpRequest request{
        .method = engine::HttpRequest::Method::Post, .url = url, .form = std::move(wWWForm)};
    std::shared_ptr<engine::HttpTransfer> transfer = GameServerHttp::Send(std::move(request), url);
    const engine::HttpResponse response = co_await transfer;
    if (!response.Ok()) {
        engine::LogWarning("上传失败：" + url);
        RenewAccountWhenUnknown(response);
        co_return;
    }
    server_Get_Data = response.body;
    if (action) action();
}

// Both the status and the exact message text must match: a 404 with another message, or the same
// message under another status, changes nothing.
void ServerMgr::RenewAccountWhenUnknown(const engine::HttpResponse& response) {
    // The check-in answers so for the asker's own id only: the server's database was reset, or
    // the game now talks to another server. Without a new account every start would fail alike.
    if (response.status != 404 || response.body.find(R"("msg":"no such user")") == std::string::npos) return;
    if (accountRenewed) return;
    // Set before the renewal starts, so a further refusal during it stops at the check above.
    // Nothing here resets it.
    accountRenewed = true;
    DeviceAccount::Forget();
    DeviceAccount::Ensure(true, {});
}

// An empty successful body looks the same as no reply yet.
std::optional<std::string> ServerMgr::Get_Server_Get_Data() const {
    if (server_Get_Data.empty()) return std::nullopt;
    return server_Get_Data;
}

// Stores before notifying, so a listener that asks for the state gets the new one. Setting the
// same value again notifies too.
void ServerMgr::mLoading(Loading value) {
    EampLoading = value;
    ListenLoadingStatue::Notify();
}

// A missing device service is logged but does not stop the request.
void ServerMgr::DailyServer_QuickLogin(Action action) {
    engine::Device* device = engine::GetServices().device.get();
    if (!device) engine::LogError("No device service: the account is requested without a device id.");
    Form form{{"imei", device ? device->UniqueId() : std::string()}, {"user_name", Randomname()}};
    // The token comes with the account; it is kept before the caller reads the reply.
    StartRoutine(Server_Post(DailyUrl::User(), std::move(form), [this, action = std::move(action)] {
        ServerToken::KeepFromAccountReply(server_Get_Data);
        if (action) action();
    }));
}

std::string ServerMgr::Randomname() {
    static constexpr std::string_view Letters = "qwertyuiopasdfghjklzxcvbnm";
    std::string name;
    // Letters has 26 entries, so the index must stay within 0 to 25.
    for (int i = 0; i < 6; ++i) name += Letters[static_cast<std::size_t>(nameRandom.NextInt(0, 26))];
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    // "qwerty" becomes "Qwerty".
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// The address is built before the routine starts, so user_id need not outlive this call. The reply
// is read from server_Get_Data.
void ServerMgr::DailyServer_Rewardlist(std::string_view user_id, Action action) {
    StartRoutine(Server_Get(DailyUrl::Sign_rewardlist(user_id), {}, std::move(action)));
}

void ServerMgr::DailyServer_GetReward(std::string_view user_id, std::string_view reward_id, Action action) {
    StartRoutine(Server_Get(DailyUrl::Sign_getreward(user_id, reward_id), {}, std::move(action)));
}
