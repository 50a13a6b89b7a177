/*
 * Checks the text the server writes to its access log for a request. RedactTarget is run over
 * tables of request targets paired with what may be logged, and RequestLine is checked once for
 * the whole line built around such a target. The tables cover both secrets that must go and
 * look-alikes that must stay.
 */
#include <gtest/gtest.h>

#include "server/RequestLog.h"

namespace {

// A login carries its password as the path segment after the account, and a registration may carry
// it in a query field; either is replaced by a dash. When a login path is redacted its query is
// dropped too, as in "/user/bob/hunter22?x=1".
TEST(RequestLog, LeavesPasswordsOut) {
    struct Case {
        const char* target;
        const char* logged;
    };
    // Field names are matched whole and after decoding: "pass%77ord" is password, since %77 is w,
    // while "passwords" and "apassword" are left alone. Names keep the spelling they arrived in. A
    // password field with no equals sign has no value to hide, and the escape character in
    // "/a\x1b[2Jb" becomes a question mark so it cannot drive a terminal.
    const Case cases[] = {
        {"/user/bob/hunter22", "/user/bob/-"},
        {"/user/bob%2Fhunter22", "/user/bob/-"},
        {"/user/bob/hunter22?x=1", "/user/bob/-"},
        {"/user//hunter22", "/user//-"},
        {"/user/msg?user_id=1&aim_user_id=2", "/user/msg?user_id=1&aim_user_id=2"},
        {"/user/register", "/user/register"},
        {"/user", "/user"},
        {"/song/record?user_id=1&song_id=a&skip=0&limit=20",
         "/song/record?user_id=1&song_id=a&skip=0&limit=20"},
        {"/a\x1b[2Jb", "/a?[2Jb"},
        {"/user/register?account=bob&password=hunter22&user_name=Bob",
         "/user/register?account=bob&password=-&user_name=Bob"},
        {"/song/record?pass%77ord=hunter22&user_id=1", "/song/record?pass%77ord=-&user_id=1"},
        {"/x?a=1&&password&password=p%2", "/x?a=1&&password=-&password=-"},
        {"/x?passwords=1&apassword=2", "/x?passwords=1&apassword=2"},
        // Encodings that routing decodes into a login or a password field.
        {"/%75ser/bob/hunter22", "/user/bob/-"},
        {"/user%2Fbob/hunter22", "/user/bob/-"},
        {"/user%2fbob%2fhunter22", "/user/bob/-"},
        {"//user/bob/hunter22", "//user/bob/-"},
        {"/user/register?account=A&%u0070assword=P", "/user/register?account=A&%u0070assword=-"},
        {"/user/register?account=A&%70%61%73%73word=P", "/user/register?account=A&%70%61%73%73word=-"},
        {"/user/register?account=A&pass+word=P", "/user/register?account=A&pass+word=P"},
        // Shapes a server that decodes twice, folds case, resolves dot segments or takes the
        // absolute form would read as a login.
        {"http://127.0.0.1:8480/user/bob/hunter22", "/user/bob/-"},
        {"HTTP://x/user/bob/hunter22?a=1", "/user/bob/-"},
        {"http://x", "/"},
        {"/user%252Fbob%252Fhunter22", "/user/bob/-"},
        {"/user%25252Fbob/hunter22", "/user/bob/-"},
        {"/./user/bob/hunter22", "/user/bob/-"},
        {"/x/../user/bob/hunter22", "/user/bob/-"},
        {"/user/./bob/hunter22", "/user/bob/-"},
        {"/USER/bob/hunter22", "/USER/bob/-"},
        {"/User%2Fbob%2Fhunter22", "/User/bob/-"},
        {"/userupdate?user_id=1", "/userupdate?user_id=1"},
        {"/a/./b/../c", "/a/c"},
    };
    for (const Case& c : cases) EXPECT_EQ(server::RedactTarget(c.target), c.logged) << c.target;
}

TEST(RequestLog, LeavesSignInSecretsOut) {
    struct Case {
        const char* target;
        const char* logged;
    };
    // Here state, code, code_verifier and access_token lose their values, also when spelled with
    // escapes: %64 is d and %63 is c. The code_challenge, token_type and codes fields keep theirs,
    // so a name that merely contains a secret one's is not enough.
    const Case cases[] = {
        {"/oauth/authorize?response_type=code&redirect_uri=http%3A%2F%2F127.0.0.1%3A5000%2Fcallback&state=s1&"
         "code_challenge=E9M",
         "/oauth/authorize?response_type=code&redirect_uri=http%3A%2F%2F127.0.0.1%3A5000%2Fcallback&state=-&"
         "code_challenge=E9M"},
        {"/oauth/token?grant_type=authorization_code&code=c1&code_verifier=v1",
         "/oauth/token?grant_type=authorization_code&code=-&code_verifier=-"},
        {"/graph/me?access_token=t1&fields=id,name", "/graph/me?access_token=-&fields=id,name"},
        {"/oauth/token?co%64e=c1&%63ode_verifier=v1", "/oauth/token?co%64e=-&%63ode_verifier=-"},
        {"/graph/picture?id=5&v=0a1b2c3d", "/graph/picture?id=5&v=0a1b2c3d"},
        {"/x?codes=1&token_type=bearer", "/x?codes=1&token_type=bearer"},
    };
    for (const Case& c : cases) EXPECT_EQ(server::RedactTarget(c.target), c.logged) << c.target;
}

TEST(RequestLog, LineHasMethodTargetStatusAndTime) {
    // The time is given in milliseconds with three decimals, so 0.25 reads 0.250, and the target
    // goes through the same redaction.
    EXPECT_EQ(server::RequestLine("GET", "/user/bob/pw123456", 401, 0.25), "GET /user/bob/- 401 0.250ms");
}

}  // namespace
