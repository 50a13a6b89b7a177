#pragma once
// Account secrets: tokens are random and only their hashes are stored; passwords are salted
// and stretched before they are stored.

#include <string>

namespace server {

// A new random token (64 hex digits); empty when the system has no randomness to give.
std::string NewToken();
// The hex SHA-256 of a token, as stored and compared.
std::string HashToken(const std::string& token);
// "salt$hash" for storage.
std::string HashPassword(const std::string& password);
bool CheckPassword(const std::string& password, const std::string& stored);
// As costly as CheckPassword and never true: the check for an account that does not exist, so
// that the time a refusal takes does not tell whether the account exists.
bool CheckPasswordOfNoAccount(const std::string& password);

}  // namespace server
