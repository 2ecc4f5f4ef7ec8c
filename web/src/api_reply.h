// How the API answers: a JSON object with "ok" true and the operation's members, or "ok" false
// with a "message" and, when the driver answered, the "result" code explained. The HTTP status
// says who refused: 400 the request itself, 401/403 the access rules, 409 the controller, 502
// the way to it, 501 an operation the unit class does not offer.
#ifndef LX36WEB_API_REPLY_H
#define LX36WEB_API_REPLY_H

#include <httplib.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace lx36web {

using Json = nlohmann::json;

void ReplyJson(httplib::Response& res, int status, const Json& body);
void ReplyOk(httplib::Response& res, const Json& body = Json::object());
void ReplyError(httplib::Response& res, int status, const std::string& message);
// A result code as the API reports it: number, hexadecimal text, name, meaning and source
// (controller end codes explained where the simulator's end-code table knows them).
Json DescribeResult(uint32_t code);
// A failed driver operation: the status its result code leads to, the code explained.
void ReplyResult(httplib::Response& res, const std::string& operation, uint32_t code);
int StatusForResult(uint32_t code);

// The request body as a JSON object; false after replying 400 with the reason.
bool ParseBody(const httplib::Request& req, httplib::Response& res, Json* body);

// Members of a request body or query, each false after replying 400 naming the member.
bool TakeString(const Json& body, const char* key, httplib::Response& res, std::string* value);
bool TakeInteger(const Json& body, const char* key, int64_t low, int64_t high, httplib::Response& res,
                 int64_t* value);
// A query parameter as an integer in [low, high]; absent gives fallback.
bool QueryInteger(const httplib::Request& req, const char* key, int64_t low, int64_t high, int64_t fallback,
                  httplib::Response& res, int64_t* value);

}  // namespace lx36web

#endif
