#pragma once
// Status codes of the service's replies. 200 and 1001 are what the client acts
// on; every other refusal has its own code so logs and tests can tell them apart.

namespace service::status {

constexpr int kOk = 200;
constexpr int kSessionExpired = 1001;
constexpr int kBadEnvelope = 1002;
constexpr int kBadData = 1003;
constexpr int kBadSign = 1004;
constexpr int kStaleTimestamp = 1005;
constexpr int kReplayedNonce = 1006;
constexpr int kBadBody = 1007;
constexpr int kUnknownAction = 1008;
constexpr int kTooLarge = 1009;
constexpr int kCaptcha = 1010;
constexpr int kLoginFailed = 1011;
constexpr int kAccountLocked = 1012;
constexpr int kInvalid = 1013;       // a value the action cannot accept; msg names it
constexpr int kNotFound = 1014;      // missing, or outside the agent's scope (same answer for both)
constexpr int kNotAllowed = 1015;    // the agent lacks the power for it
constexpr int kTooManyLogins = 1016; // failed logins of the account or address: wait
constexpr int kInternal = 500;

} // namespace service::status
