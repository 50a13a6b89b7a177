#pragma once
// Accounts: the device account, third-party and registered logins, profile reads and updates.
// Every account reply hands out a secret token after "user_name"; writes must present it.

#include <cstdint>
#include <optional>
#include <string>

#include "server/Rankings.h"
#include "server/Reply.h"
#include "server/ServerStore.h"
#include "server/TokenBook.h"
#include "server/UserDirectory.h"
#include "server/Validation.h"

namespace server {

class AccountService {
public:
    AccountService(ServerStore& store, Rankings& rankings, TokenBook& tokens, UserDirectory& users);

    // POST /user: imei, user_name. Every call makes a new account (the client keeps the first).
    Reply DeviceAccount(const Fields& fields);
    // POST /third: openid, user_name. A known openid needs that account's token.
    Reply ThirdLogin(const Fields& fields, const std::string& token);
    // POST /user/register: account, password, user_name, avatar. The new account's id goes to
    // userId when given.
    Reply Register(const Fields& fields, int64_t* userId = nullptr);
    // GET /user/{account}/{password}: a fresh token for the account.
    Reply Login(const std::string& account, const std::string& password);
    // The id of the registered account when the password is its own.
    std::optional<int64_t> PasswordUser(const std::string& account, const std::string& password);
    // POST /userupdate: the 14 profile fields; needs the user's token.
    Reply UpdateUser(const Fields& fields, const std::string& token);
    // GET /user/msg: user_id, aim_user_id; the aim user's row with its total over all songs.
    Reply UserInfo(const Fields& fields);

private:
    Reply NewAccount(NewUser user, int64_t* userId = nullptr);
    static Reply AccountReply(int64_t userId, const std::string& userName, const std::string& token);

    ServerStore& store;
    Rankings& rankings;
    TokenBook& tokens;
    UserDirectory& users;
};

}  // namespace server
