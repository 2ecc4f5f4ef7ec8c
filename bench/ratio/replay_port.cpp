// A port module for measuring the driver alone. While recording, each request goes to a
// responder (the in-process simulator) and its response is kept; while replaying, every request
// is answered from the recording, in turn, without looking at it and without a system call.
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(_WIN32)
#define REPLAY_API __declspec(dllexport)
#else
#define REPLAY_API __attribute__((visibility("default")))
#endif

using ReplayResponder = int32_t (*)(void* context, const uint8_t* request, int32_t length, uint8_t* response,
                                    int32_t room);

namespace {

// What a port module answers when no response came.
constexpr uint32_t kNoResponse = 0x0191FFFFu;

struct ReplayPort {
  ReplayResponder responder = nullptr;
  void* context = nullptr;
  bool recording = true;
  std::vector<std::vector<uint8_t>> responses;
  size_t next = 0;
  std::vector<uint8_t> lastRequest;
  int32_t requestBytes = 0;   // of the last request recorded
  int32_t responseBytes = 0;  // of the last response recorded
};

}  // namespace

extern "C" {

REPLAY_API void* ReplayPortCreate(ReplayResponder responder, void* context) {
  auto* port = new ReplayPort();
  port->responder = responder;
  port->context = context;
  return port;
}
REPLAY_API void ReplayPortDestroy(void* handle) { delete static_cast<ReplayPort*>(handle); }

// Forgets the recording and records the responses to the requests that follow.
REPLAY_API void ReplayPortRecord(void* handle) {
  auto* port = static_cast<ReplayPort*>(handle);
  port->recording = true;
  port->responses.clear();
  port->next = 0;
}
// Answers from the recording from now on; false when nothing was recorded.
REPLAY_API int32_t ReplayPortReplay(void* handle) {
  auto* port = static_cast<ReplayPort*>(handle);
  port->recording = false;
  port->next = 0;
  return port->responses.empty() ? 0 : 1;
}
// Responses recorded since the last ReplayPortRecord.
REPLAY_API int32_t ReplayPortRecorded(void* handle) {
  return static_cast<int32_t>(static_cast<ReplayPort*>(handle)->responses.size());
}
REPLAY_API void ReplayPortLastSizes(void* handle, int32_t* request, int32_t* response) {
  auto* port = static_cast<ReplayPort*>(handle);
  *request = port->requestBytes;
  *response = port->responseBytes;
}

REPLAY_API uint32_t Open(void*, void*) { return 0; }
REPLAY_API uint32_t Close(void*) { return 0; }
REPLAY_API uint32_t Connect(void*) { return 0; }
REPLAY_API uint32_t Disconnect(void*) { return 0; }
REPLAY_API uint32_t Cancel(void*, int32_t) { return 0; }

REPLAY_API uint32_t DataSend(void* handle, void* buffer, int32_t length) {
  auto* port = static_cast<ReplayPort*>(handle);
  if (port->recording) {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    port->lastRequest.assign(bytes, bytes + (length > 0 ? length : 0));
    port->requestBytes = length;
  }
  return 0;
}

REPLAY_API uint32_t DataReceive(void* handle, void* buffer, int32_t* length) {
  auto* port = static_cast<ReplayPort*>(handle);
  const std::vector<uint8_t>* response = nullptr;
  if (port->recording) {
    std::vector<uint8_t> answer(65536);
    const int32_t n = port->responder(port->context, port->lastRequest.data(),
                                      static_cast<int32_t>(port->lastRequest.size()), answer.data(),
                                      static_cast<int32_t>(answer.size()));
    if (n < 0) return kNoResponse;
    answer.resize(static_cast<size_t>(n));
    port->responses.push_back(std::move(answer));
    port->responseBytes = n;
    response = &port->responses.back();
  } else {
    if (port->responses.empty()) return kNoResponse;
    response = &port->responses[port->next];
    port->next = (port->next + 1) % port->responses.size();
  }
  const size_t room = *length > 0 ? static_cast<size_t>(*length) : 0;
  const size_t copy = response->size() < room ? response->size() : room;
  std::memcpy(buffer, response->data(), copy);
  *length = static_cast<int32_t>(copy);
  return 0;
}

}  // extern "C"
