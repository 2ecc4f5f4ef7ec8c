/*
 * Runs one MQTT 5 client through libmosquitto and passes its events to the caller's handlers.
 * Start sets the options, the will and the callbacks before a connector thread makes the first
 * connection; once that succeeds, the thread starts the library's network loop and ends. The
 * callbacks then reach the handlers from the library's thread. stop_, guarded by mutex_ and
 * signalled through wake_, ends the connector, which must be joined before the client is
 * destroyed.
 */
#include "broker.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>

namespace lx36gate {
namespace {

// Shared by all Broker objects of the process, because mosquitto_lib_init is not thread safe.
std::once_flag libraryOnce;

// object is the pointer given to mosquitto_new, the address of handlers_, so the Broker must stay
// in place while its client exists.
Broker::Handlers& HandlersOf(void* object) { return *static_cast<Broker::Handlers*>(object); }

// The library hands out an allocated copy that the caller must free; a message without the
// property gives an empty string.
std::string ReadString(const mosquitto_property* props, int id) {
  char* value = nullptr;
  if (mosquitto_property_read_string(props, id, &value, false) == nullptr || value == nullptr) return {};
  std::string out(value);
  free(value);  // NOLINT(cppcoreguidelines-no-malloc): libmosquitto allocates with malloc
  return out;
}

// Uses the reported length, so data with zero bytes inside is kept whole.
std::string ReadBinary(const mosquitto_property* props, int id) {
  void* value = nullptr;
  uint16_t length = 0;
  if (mosquitto_property_read_binary(props, id, &value, &length, false) == nullptr || value == nullptr)
    return {};
  std::string out(static_cast<const char*>(value), length);
  free(value);  // NOLINT(cppcoreguidelines-no-malloc)
  return out;
}

}  // namespace

Broker::~Broker() {
  EndConnector();
  if (mosq_ != nullptr) {
    mosquitto_disconnect(mosq_);
    mosquitto_loop_stop(mosq_, true);
    mosquitto_destroy(mosq_);
  }
}

// May run twice, from Stop and then from the destructor: a joined thread is no longer joinable.
// The lock is released before the join, since the connector needs the mutex to finish.
void Broker::EndConnector() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (connector_.joinable()) connector_.join();
}

bool Broker::Start(const BrokerConfig& config, const Message& will, Handlers handlers, std::string* error) {
  std::call_once(libraryOnce, [] { mosquitto_lib_init(); });
  handlers_ = std::move(handlers);
  mosq_ = mosquitto_new(config.clientId.c_str(), true, &handlers_);
  if (mosq_ == nullptr) {
    *error = "cannot make an MQTT client";
    return false;
  }
  // The response topic and correlation data are MQTT 5 properties; version 3.1.1 has no place for
  // them.
  mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
  mosquitto_max_inflight_messages_set(mosq_, 1000);
  mosquitto_reconnect_delay_set(mosq_, 1, 10, true);
  if (!config.username.empty() &&
      mosquitto_username_pw_set(mosq_, config.username.c_str(),
                                config.password.empty() ? nullptr : config.password.c_str()) !=
          MOSQ_ERR_SUCCESS) {
    *error = "broker.username: not usable";
    return false;
  }
  if (!config.caFile.empty()) {
    const int rc = mosquitto_tls_set(mosq_, config.caFile.c_str(), nullptr, nullptr, nullptr, nullptr);
    if (rc != MOSQ_ERR_SUCCESS) {
      *error = "broker.ca_file " + config.caFile + ": " + mosquitto_strerror(rc);
      return false;
    }
  }
  if (mosquitto_will_set_v5(mosq_, will.topic.c_str(), static_cast<int>(will.payload.size()),
                            will.payload.data(), 1, true, nullptr) != MOSQ_ERR_SUCCESS) {
    *error = "the will topic " + will.topic + " is not usable";
    return false;
  }
  mosquitto_connect_v5_callback_set(mosq_, [](mosquitto*, void* o, int rc, int, const mosquitto_property*) {
    // This is also called for a connection the broker refuses, with a nonzero rc, so only 0 counts
    // as connected.
    if (rc == 0 && HandlersOf(o).connected) HandlersOf(o).connected();
  });
  mosquitto_disconnect_v5_callback_set(mosq_, [](mosquitto*, void* o, int, const mosquitto_property*) {
    if (HandlersOf(o).disconnected) HandlersOf(o).disconnected();
  });
  mosquitto_publish_v5_callback_set(mosq_, [](mosquitto*, void* o, int mid, int, const mosquitto_property*) {
    if (HandlersOf(o).acknowledged) HandlersOf(o).acknowledged(mid);
  });
  mosquitto_message_v5_callback_set(
      mosq_, [](mosquitto*, void* o, const mosquitto_message* m, const mosquitto_property* props) {
        if (!HandlersOf(o).message) return;
        Incoming in;
        in.topic = m->topic;
        in.payload.assign(static_cast<const char*>(m->payload), static_cast<size_t>(m->payloadlen));
        in.responseTopic = ReadString(props, MQTT_PROP_RESPONSE_TOPIC);
        in.correlation = ReadBinary(props, MQTT_PROP_CORRELATION_DATA);
        HandlersOf(o).message(in);
      });
  // libmosquitto's thread reconnects a connection that was made once, but not a first one
  // that failed: until the broker is first reached, a thread of ours tries with backoff.
  try {
    // host and port are copied because config may be gone while the thread still tries.
    connector_ = std::thread([this, host = config.host, port = config.port] {
      std::unique_lock<std::mutex> lock(mutex_);
      // The waits after failed attempts are 1, 2, 4, 8 and then 10 seconds each.
      for (int delay = 1; !stop_; delay = std::min(delay * 2, 10)) {
        // A connection attempt can block for long; without the mutex held, EndConnector can set
        // stop_ meanwhile.
        lock.unlock();
        const bool reached = mosquitto_connect(mosq_, host.c_str(), port, 30) == MOSQ_ERR_SUCCESS &&
                             mosquitto_loop_start(mosq_) == MOSQ_ERR_SUCCESS;
        lock.lock();
        if (reached) return;
        wake_.wait_for(lock, std::chrono::seconds(delay), [this] { return stop_; });
      }
    });
  } catch (const std::system_error& e) {
    *error = std::string("cannot start the MQTT thread: ") + e.what();
    return false;
  }
  return true;
}

bool Broker::Publish(const Message& m, int* mid, const std::string& correlation) {
  mosquitto_property* props = nullptr;
  if (!correlation.empty()) {
    mosquitto_property_add_binary(&props, MQTT_PROP_CORRELATION_DATA, correlation.data(),
                                  static_cast<uint16_t>(correlation.size()));
  }
  const int rc = mosquitto_publish_v5(mosq_, mid, m.topic.c_str(), static_cast<int>(m.payload.size()),
                                      m.payload.data(), 1, m.retained, props);
  // The property list stays ours after the call, so it is freed whether or not publishing worked.
  mosquitto_property_free_all(&props);
  return rc == MOSQ_ERR_SUCCESS;
}

bool Broker::Subscribe(const std::string& pattern) {
  return mosquitto_subscribe_v5(mosq_, nullptr, pattern.c_str(), 1, 0, nullptr) == MOSQ_ERR_SUCCESS;
}

void Broker::Stop(const Message& last) {
  EndConnector();
  if (mosq_ == nullptr) return;
  int mid = 0;
  Publish(last, &mid);
  // At most 100 waits of 10 ms, one second in all, while the client still has data to write.
  for (int i = 0; i < 100 && mosquitto_want_write(mosq_); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  mosquitto_disconnect(mosq_);
  // Without force this waits for the loop thread to end by itself, which the disconnect before it
  // brings about.
  mosquitto_loop_stop(mosq_, false);
  mosquitto_destroy(mosq_);
  // Null tells the destructor and a second Stop that the client is gone.
  mosq_ = nullptr;
}

}  // namespace lx36gate
