/*
 * Builds the API's JSON replies and checks what a request brings in. Success and failure both end
 * in ReplyJson; a driver code is first explained by DescribeResult and given its HTTP status by
 * StatusForResult. The helpers that take a body or a parameter answer the request themselves when
 * they return false, so a handler must then return without replying again.
 */
#include "api_reply.h"

#include "lx36host/cli_options.h"
#include "lx36host/exit_codes.h"
#include "lx36host/result_text.h"
#include "web_server.h"

namespace lx36web {

void ReplyJson(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  // Texts from the controller are single bytes; whatever they hold, the reply stays valid JSON.
  res.set_content(body.dump(-1, ' ', true, Json::error_handler_t::replace), "application/json");
}

// The members of body are merged over {"ok": true}, so a member of body named "ok" would replace
// it.
void ReplyOk(httplib::Response& res, const Json& body) {
  Json reply = {{"ok", true}};
  reply.update(body);
  ReplyJson(res, 200, reply);
}

void ReplyError(httplib::Response& res, int status, const std::string& message) {
  ReplyJson(res, status, {{"ok", false}, {"message", message}});
}

// The exit code groups the driver's codes, and the HTTP status follows the group. Whatever has no
// case here becomes 500, so this is meant for failures: it has no answer for success.
int StatusForResult(uint32_t code) {
  switch (lx36host::ExitCodeForResult(code)) {
    case lx36host::kExitRequestRefused:
      return 400;
    case lx36host::kExitControllerRefused:
      return 409;
    case lx36host::kExitUnsupported:
      return 501;
    case lx36host::kExitCommunication:
      return 502;
    default:
      return 500;
  }
}

Json DescribeResult(uint32_t code) {
  lx36host::ResultText text = lx36host::DescribeResult(code);
  return {{"code", code},
          {"hex", lx36host::Hex32(code)},
          {"name", text.name},
          {"meaning", text.meaning},
          {"source", text.source}};
}

void ReplyResult(httplib::Response& res, const std::string& operation, uint32_t code) {
  Json result = DescribeResult(code);
  // Reads "operation: name (hex): meaning". It is put together before result is moved into the
  // reply below.
  std::string message = operation + ": " + result["name"].get<std::string>() + " (" +
                        result["hex"].get<std::string>() + "): " + result["meaning"].get<std::string>();
  ReplyJson(res, StatusForResult(code),
            {{"ok", false}, {"message", message}, {"operation", operation}, {"result", std::move(result)}});
}

bool ParseBody(const httplib::Request& req, httplib::Response& res, Json* body) {
  if (req.body.size() > kMaxBodyBytes) {
    ReplyError(res, 413, "the request body is larger than " + std::to_string(kMaxBodyBytes) + " bytes");
    return false;
  }
  // No body counts as {}, so a POST without parameters passes; a member the handler requires is
  // then reported by TakeString or TakeInteger.
  if (req.body.empty()) {
    *body = Json::object();
    return true;
  }
  *body = Json::parse(req.body, nullptr, false);
  // With exceptions turned off, parse marks bad input as discarded instead of throwing.
  if (body->is_discarded()) {
    ReplyError(res, 400, "the request body is not valid JSON");
    return false;
  }
  if (!body->is_object()) {
    ReplyError(res, 400, "the request body must be a JSON object");
    return false;
  }
  return true;
}

bool TakeString(const Json& body, const char* key, httplib::Response& res, std::string* value) {
  auto it = body.find(key);
  if (it == body.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
    ReplyError(res, 400, std::string("'") + key + "' must be a non-empty string");
    return false;
  }
  *value = it->get<std::string>();
  return true;
}

bool TakeInteger(const Json& body, const char* key, int64_t low, int64_t high, httplib::Response& res,
                 int64_t* value) {
  auto it = body.find(key);
  // An unsigned number above the int64_t range would wrap when read as signed:
  // 18446744073709551615 would become -1 and could pass a negative low. It is therefore compared
  // unsigned first. A number written as 1.0 is a float and is refused.
  bool fits = it != body.end() && it->is_number_integer() &&
              !(it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(high));
  if (!fits || it->get<int64_t>() < low || it->get<int64_t>() > high) {
    ReplyError(res, 400,
               std::string("'") + key + "' must be an integer from " + std::to_string(low) + " to " +
                   std::to_string(high));
    return false;
  }
  *value = it->get<int64_t>();
  return true;
}

bool QueryInteger(const httplib::Request& req, const char* key, int64_t low, int64_t high, int64_t fallback,
                  httplib::Response& res, int64_t* value) {
  // The fallback is stored as it is, without a check against low and high.
  if (!req.has_param(key)) {
    *value = fallback;
    return true;
  }
  std::string text = req.get_param_value(key);
  if (!lx36host::ParseInteger(text, low, high, value)) {
    ReplyError(res, 400,
               std::string("'") + key + "' must be a number from " + std::to_string(low) + " to " +
                   std::to_string(high));
    return false;
  }
  return true;
}

}  // namespace lx36web
