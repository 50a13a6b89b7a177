#pragma once
// The persistent game-server client for plain GET and form-POST requests run as routines.
// The last successful reply stays in one shared slot for the continuation to read; the
// loading state of GET requests is published to the loading indicators.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Weak.h"
#include "engine/services/Http.h"
#include "engine/services/Random.h"

class ServerMgr : public engine::Component {
public:
    enum class Loading { Loading = 0, LoadSuccess = 1, LoadFaild = 2 };
    using Form = engine::HttpRequest::Fields;
    using Action = std::function<void()>;

    // The manager; made on first use on a new persistent object "ServerMgr".
    static ServerMgr& Instance();

    // ---- Routines to start on the manager; the action runs only after a success
    // GET of url; the form is not sent. Moves the loading state.
    engine::Routine Server_Get(std::string url, Form wWWForm, Action action);
    // URL-encoded POST of the form to url. Leaves the loading state alone.
    engine::Routine Server_Post(std::string url, Form wWWForm, Action action);

    // The body of the last successful reply; none when it is empty.
    std::optional<std::string> Get_Server_Get_Data() const;

    Loading mLoading() const { return EampLoading; }
    // Stores the state and notifies the indicators.
    void mLoading(Loading value);

    // ---- Request builders (started on the manager)
    // Creates the device account: "imei" = the device's id, "user_name" = Randomname().
    void DailyServer_QuickLogin(Action action);
    // Six letters, the first in upper case.
    std::string Randomname();
    void DailyServer_Rewardlist(std::string_view user_id, Action action);
    void DailyServer_GetReward(std::string_view user_id, std::string_view reward_id, Action action);

    std::string server_Get_Data;  // shared by every request

private:
    static engine::Weak<ServerMgr> instance;
    // A check-in refused for an account the server does not know makes a new one, once a run.
    void RenewAccountWhenUnknown(const engine::HttpResponse& response);
    bool accountRenewed = false;

    Loading EampLoading = Loading::Loading;
    engine::Random nameRandom;
};
