/*
 * Builds each controller's parts in the order they depend on each other: options, link, sampler,
 * table, then the context that refers to them all. Start stops at the first controller that fails,
 * and those opened before it stay in the set.
 */
#include "controller_set.h"

#include "startup_keywords.h"

namespace lx36web {

bool ControllerSet::Start(const WebOptions& options, const lx36host::DriveKeywords& keywords,
                          std::string* error) {
  std::vector<NamedController> named = options.controllers;
  // An empty url means the common options are used unchanged, and errors carry no controller name.
  if (named.empty()) named.push_back({"plc", ""});
  SamplerOptions samplerOptions;
  samplerOptions.readOnly = options.readOnly;
  samplerOptions.idleStop = std::chrono::seconds(options.idleStopSeconds);
  for (const NamedController& controller : named) {
    auto parts = std::make_unique<Parts>();
    parts->options = options.controller;
    if (!controller.url.empty() &&
        !ControllerFromUrl(controller.url, options.controller, &parts->options, error)) {
      *error = "controller " + controller.name + ": " + *error;
      return false;
    }
    parts->link = std::make_unique<ControllerLink>(parts->options);
    if (!parts->link->Start(error) || !SetStartupKeywords(*parts->link, keywords, error)) {
      if (!controller.url.empty()) *error = "controller " + controller.name + ": " + *error;
      return false;
    }
    parts->sampler = std::make_unique<MonitorSampler>(*parts->link, samplerOptions);
    parts->table = std::make_unique<DeviceTable>();
    // The context holds references into Parts, which stays put on the heap when its pointer moves
    // into parts_. It also refers to options, which must outlive this set.
    parts->context = std::make_unique<ApiContext>(
        ApiContext{controller.name, parts->options, *parts->link, *parts->sampler, *parts->table, options});
    parts_.push_back(std::move(parts));
  }
  return true;
}

std::vector<ApiContext*> ControllerSet::Contexts() const {
  std::vector<ApiContext*> contexts;
  contexts.reserve(parts_.size());
  for (const auto& parts : parts_) contexts.push_back(parts->context.get());
  return contexts;
}

void ControllerSet::Shutdown() {
  for (const auto& parts : parts_) parts->sampler->Shutdown();
}

}  // namespace lx36web
