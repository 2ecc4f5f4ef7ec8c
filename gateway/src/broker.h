// The connection to the MQTT broker (libmosquitto, MQTT 5): the will, reconnection with
// backoff on libmosquitto's own thread, QoS 1 publishing with acknowledgements reported by
// message id, and subscriptions whose messages carry their response topic and correlation data.
#ifndef LX36GATE_BROKER_H
#define LX36GATE_BROKER_H

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "config.h"
#include "journal.h"

struct mosquitto;

namespace lx36gate {

struct Incoming {
  std::string topic;
  std::string payload;
  std::string responseTopic;  // empty when the sender gave none
  std::string correlation;
};

class Broker {
 public:
  struct Handlers {
    std::function<void()> connected;  // on libmosquitto's thread, after every (re)connection
    std::function<void()> disconnected;
    std::function<void(int mid)> acknowledged;
    std::function<void(const Incoming&)> message;
  };

  Broker() = default;
  ~Broker();
  Broker(const Broker&) = delete;
  Broker& operator=(const Broker&) = delete;

  // Connects (and keeps connecting) to the broker, with will as the retained last message.
  // False with the reason when the settings cannot be used.
  bool Start(const BrokerConfig& config, const Message& will, Handlers handlers, std::string* error);
  // Publishes at QoS 1; *mid receives the id its acknowledgement will carry. False when not
  // connected or the message cannot be queued. Correlation data, when given, goes with it.
  bool Publish(const Message& m, int* mid, const std::string& correlation = std::string());
  bool Subscribe(const std::string& pattern);
  // Publishes last (retained, waiting up to a second for it to leave), then disconnects.
  void Stop(const Message& last);

 private:
  void EndConnector();

  mosquitto* mosq_ = nullptr;
  Handlers handlers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread connector_;  // until the broker is first reached
};

}  // namespace lx36gate

#endif
