#include "server/AccountService.h"

#include <nlohmann/json.hpp>

#include "server/Secrets.h"

namespace server {

AccountService::AccountService(ServerStore& s, Rankings& r, TokenBook& t, UserDirectory& u)
    : store(s), rankings(r), tokens(t), users(u) {}

Reply AccountService::DeviceAccount(const Fields& fields) {
    const std::string* imei = SingleField(fields, "imei");
    const std::string* name = SingleField(fields, "user_name");
    if (!imei || !IsIdentifier(*imei) || !name || !IsUserName(*name)) return Failure(400, "bad request");
    NewUser user;
    user.userName = *name;
    user.imei = *imei;
    return NewAccount(user);
}

Reply AccountService::ThirdLogin(const Fields& fields, const std::string& token) {
    const std::string* openId = SingleField(fields, "openid");
    const std::string* name = SingleField(fields, "user_name");
    if (!openId || !IsIdentifier(*openId) || !name || !IsUserName(*name)) return Failure(400, "bad request");
    // The open id decides between creating an account and signing in. For a known one the
    // user_name sent only has to be well formed: the reply carries the stored name and the token
    // the caller presented, and no new token is issued.
    const auto existing = store.FindUserByOpenId(*openId);
    if (!existing) {
        NewUser user;
        user.userName = *name;
        user.openId = *openId;
        return NewAccount(user);
    }
    // Nothing proves who holds an open id, so only the account's own token signs in again.
    if (!tokens.Belongs(*existing, token)) return Failure(401, "unauthorized");
    const auto profiles = store.FindUsers({*existing});
    if (profiles.empty()) return Failure(500, "server error");
    return AccountReply(*existing, profiles.front().userName, token);
}

Reply AccountService::Register(const Fields& fields, int64_t* userId) {
    const std::string* account = SingleField(fields, "account");
    const std::string* password = SingleField(fields, "password");
    const std::string* name = SingleField(fields, "user_name");
    const std::string* avatar = SingleField(fields, "avatar");
    if (!account || !IsAccountName(*account) || !password || !IsPassword(*password) || !name ||
        !IsUserName(*name) || !avatar || !IsAvatar(*avatar)) {
        return Failure(400, "bad request");
    }
    // Looked up before hashing, so a name already taken costs no password hash.
    if (store.FindAccount(*account)) return Failure(409, "account taken");
    NewUser user;
    user.userName = *name;
    user.account = *account;
    user.passwordHash = HashPassword(*password);
    user.avatar = *avatar;
    // An empty hash counts as a failure and stops here, before anything reaches the store.
    if (user.passwordHash.empty()) return Failure(500, "server error");
    return NewAccount(user, userId);
}

Reply AccountService::Login(const std::string& account, const std::string& password) {
    // PasswordUser repeats this check, but its nullopt cannot tell malformed input from a wrong
    // password. Testing here first gives 400 for the one and 401 for the other.
    if (!IsAccountName(account) || !IsPassword(password)) return Failure(400, "bad request");
    const auto userId = PasswordUser(account, password);
    if (!userId) return Failure(401, "wrong account or password");
    // The profile is read before a token is issued, so a missing profile does not leave behind a
    // token that the client never received.
    const auto profiles = store.FindUsers({*userId});
    if (profiles.empty()) return Failure(500, "server error");
    const std::string token = tokens.Issue(*userId);
    if (token.empty()) return Failure(500, "server error");
    return AccountReply(*userId, profiles.front().userName, token);
}

std::optional<int64_t> AccountService::PasswordUser(const std::string& account, const std::string& password) {
    if (!IsAccountName(account) || !IsPassword(password)) return std::nullopt;
    const auto credentials = store.FindAccount(account);
    if (!credentials) {
        CheckPasswordOfNoAccount(password);
        return std::nullopt;
    }
    if (!CheckPassword(password, credentials->passwordHash)) return std::nullopt;
    return credentials->userId;
}

Reply AccountService::UpdateUser(const Fields& fields, const std::string& token) {
    const auto text = [&](const char* name) { return SingleField(fields, name); };
    const auto count = [&](const char* name, int64_t high, int64_t& out) {
        const auto parsed = IntegerField(fields, name, 0, high);
        if (parsed) out = *parsed;
        return parsed.has_value();
    };
    UserProfile p;
    const std::string* name = text("user_name");
    const std::string* avatar = text("avatar");
    const std::string* ball = text("unlockball");
    const std::string* music = text("unlockmusic");
    const std::string* userData = text("user_data");
    const auto userId = UserIdField(fields, "user_id");
    const bool valid = userId && name && IsUserName(*name) && avatar && IsAvatar(*avatar) &&
                       count("coin", MaxCount, p.coin) && count("crown", MaxCount, p.crown) &&
                       count("star", MaxCount, p.star) && count("speed", MaxCount, p.speed) &&
                       count("is_vip", 1, p.isVip) && count("level", MaxCount, p.level) &&
                       count("diamond", MaxCount, p.diamond) &&
                       count("physicalpower", MaxCount, p.physicalPower) && ball && IsProfileText(*ball) &&
                       music && IsProfileText(*music) && userData && IsProfileText(*userData);
    if (!valid) return Failure(400, "bad request");
    if (!tokens.Belongs(*userId, token)) return Failure(401, "unauthorized");
    p.userId = *userId;
    p.userName = *name;
    p.avatar = *avatar;
    p.unlockBall = *ball;
    p.unlockMusic = *music;
    p.userData = *userData;
    if (!store.UpdateUser(p)) return Failure(500, "server error");
    users.Put(p);
    rankings.SetStanding(p.userId, p.crown, p.speed);
    nlohmann::ordered_json data;
    data["user_id"] = std::to_string(p.userId);
    return Success(data);
}

Reply AccountService::UserInfo(const Fields& fields) {
    const auto userId = UserIdField(fields, "user_id");
    const auto aimId = UserIdField(fields, "aim_user_id");
    if (!userId || !aimId) return Failure(400, "bad request");
    UserProfile profile;
    if (!users.Find(*aimId, profile)) return Failure(404, "no such user");
    const auto total = rankings.Page(BoardName{BoardKind::Total, {}}, *aimId, 0, 0);
    if (!total) return Failure(503, "server busy");
    std::string row;
    AppendUserRow(row, total->own.rank, profile, total->own.point);
    return SuccessText(row);
}

Reply AccountService::NewAccount(NewUser user, int64_t* newId) {
    std::string token;
    const auto userId = tokens.CreateUser(user, token);
    if (!userId) return Failure(500, "server error");
    // Written only on success, so after a failure the caller's variable still holds its old value.
    if (newId) *newId = *userId;
    UserProfile profile;
    profile.userId = *userId;
    profile.userName = user.userName;
    profile.avatar = user.avatar;
    // Without this, UserInfo would answer 404 for the new user, because it looks only in the
    // directory.
    users.Put(profile);
    return AccountReply(*userId, user.userName, token);
}

Reply AccountService::AccountReply(int64_t userId, const std::string& userName, const std::string& token) {
    // The client reads the id as the member right before "user_name"; the token follows it.
    nlohmann::ordered_json data;
    // ordered_json keeps this order of insertion; plain json would sort the keys and put token
    // first.
    data["user_id"] = std::to_string(userId);
    data["user_name"] = userName;
    data["token"] = token;
    return Success(data);
}

}  // namespace server
