// The trend: register devices for sampling, stop, the kept samples, and the live event stream.
#include "api_reply.h"
#include "api_routes.h"
#include "device_names.h"
#include "lx36host/device_labels.h"

namespace lx36web {
namespace {

// A stream with nothing new still sends a comment now and then, so a closed page is noticed.
constexpr std::chrono::milliseconds kKeepAlive{10000};

// Copies the device names from the body. On false the error reply is already written, so the
// caller just returns; devices may then hold the names before the bad one.
bool TakeDevices(const Json& body, httplib::Response& res, std::vector<std::string>* devices) {
  auto it = body.find("devices");
  // A body that is not a JSON object also ends here, as find then returns end().
  if (it == body.end() || !it->is_array() || it->empty() || it->size() > MonitorSampler::kMaxDevices) {
    ReplyError(
        res, 400,
        "'devices' must be a list of 1 to " + std::to_string(MonitorSampler::kMaxDevices) + " device names");
    return false;
  }
  for (const Json& device : *it) {
    if (!device.is_string()) {
      ReplyError(res, 400, "'devices' holds " + device.dump() + ", not a device name");
      return false;
    }
    devices->push_back(device.get<std::string>());
  }
  return true;
}

// Checks the whole request before the sampler hears of it, so a bad one leaves the current plan
// alone. Each failed check has written its own reply.
void Start(ApiContext& context, const httplib::Request& req, httplib::Response& res) {
  Json body;
  MonitorPlan plan;
  if (!ParseBody(req, res, &body) || !TakeDevices(body, res, &plan.devices)) return;
  // Optional: without the key the plan keeps its default of 1000 ms, and likewise 10 for
  // keepMinutes below.
  if (body.contains("intervalMs") && !TakeInteger(body, "intervalMs", MonitorSampler::kMinIntervalMs,
                                                  MonitorSampler::kMaxIntervalMs, res, &plan.intervalMs)) {
    return;
  }
  if (body.contains("keepMinutes") &&
      !TakeInteger(body, "keepMinutes", 1, MonitorSampler::kMaxKeepMinutes, res, &plan.keepMinutes)) {
    return;
  }
  // All devices are checked in one use of the link. valuesPerDevice and kinds grow in step with
  // devices, so index i means the same device in all three; the sampler splits the words it reads
  // by these counts.
  bool known = context.link.Use([&](lx36host::Session& session) {
    for (const std::string& device : plan.devices) {
      lx36host::DeviceInfo info;
      if (!CheckDevice(session, device, res, &info)) return false;
      plan.valuesPerDevice.push_back(lx36host::RandomValueCount(info.kind));
      plan.kinds.emplace_back(KindName(info.kind));
    }
    return true;
  });
  if (!known) return;
  int32_t limit = 0;
  uint32_t rc = context.sampler.Start(plan, &limit);
  if (rc != 0) return ReplyResult(res, "DeviceMonitorRegist", rc);
  Json reply = context.sampler.Snapshot();
  reply.erase("samples");
  ReplyOk(res, reply);
}

// Ties one subscriber to the response: taken here, held by both callbacks, and given back in the
// release callback when the stream ends, so its place among the limited streams is freed.
void Events(ApiContext& context, httplib::Response& res) {
  std::shared_ptr<MonitorSubscriber> subscriber = context.sampler.Subscribe();
  if (subscriber == nullptr) {
    return ReplyError(res, 503, "too many event streams are open; close another page first");
  }
  res.set_header("Cache-Control", "no-store");
  MonitorSampler& sampler = context.sampler;
  res.set_chunked_content_provider(
      "text/event-stream",
      [&sampler, subscriber](size_t, httplib::DataSink& sink) {
        std::string text;
        // False ends the stream. It comes once the sampler is shut down, which lets this server
        // thread go.
        if (!sampler.WaitEvents(*subscriber, kKeepAlive, &text)) return false;
        if (text.empty()) text = ": still here\n\n";
        return sink.write(text.data(), text.size());
      },
      [&sampler, subscriber](bool) { sampler.Unsubscribe(subscriber); });
}

}  // namespace

// The handlers hold context by reference, so it must outlive the server.
void AddMonitorRoutes(httplib::Server& server, ApiContext& context, const std::string& base) {
  server.Post(base + "/monitor",
              [&context](const httplib::Request& req, httplib::Response& res) { Start(context, req, res); });
  server.Post(base + "/monitor/stop", [&context](const httplib::Request&, httplib::Response& res) {
    context.sampler.Stop();
    ReplyOk(res, {{"running", false}});
  });
  server.Get(base + "/monitor", [&context](const httplib::Request&, httplib::Response& res) {
    ReplyOk(res, context.sampler.Snapshot());
  });
  server.Get(base + "/monitor/events",
             [&context](const httplib::Request&, httplib::Response& res) { Events(context, res); });
}

}  // namespace lx36web
