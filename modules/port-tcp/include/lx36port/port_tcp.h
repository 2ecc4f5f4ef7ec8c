/* lx36port: the reference port module (lx36port.dll on Windows, lx36port.so on Linux). It
 * carries the driver's frames to the interface module over TCP or UDP.
 *
 * The port handle. A host creates one with Lx36PortCreate() and puts it into slot 1 of its
 * PortModule record (slot 0 holds the module handle from LoadLibrary/dlopen); after the unit's
 * Close it destroys the handle with Lx36PortDestroy(). Every entry refuses a null handle with
 * PortHandleNull. One handle serves one unit; only "Cancel" may be called from another thread
 * while an entry waits.
 *
 * Settings. "Open" receives a pointer p: the OpenRecord itself ("Open") or offset 4 of the
 * OpenParameterRecord. It reads its settings relative to p, from bytes the driver never touches
 * (the driver uses only OpenRecord offsets 4, 8, 68-69 and 76-79); all values little-endian,
 * a 0 (or an empty text) selects the default:
 *
 *   offset  width  setting
 *   12      2      port number                          default 5000
 *   14      1      protocol: 0 TCP, 1 UDP               default TCP
 *   15      1      framing: 0 auto, 1 ASCII, 2 binary   default auto
 *   16      4      connect timeout, milliseconds        default 3000
 *   20      4      response timeout, milliseconds       default 5000
 *   24      40     address text, zero-terminated        default "127.0.0.1"
 *   64      2      flags: bit 0 wire trace to stderr    default 0
 *   66      2      UDP local port (0: see below)        default 0
 *
 * So the record must have at least 68 bytes from p on (the OpenRecord's 80 are enough). A
 * host fills it with Lx36PortRecordSet below.
 *
 * Framing. "DataReceive" delivers exactly one whole response frame; the frame's own length field
 * says where it ends: ASCII, 4 hexadecimal characters at offset 14 counting the characters from
 * offset 18 on; binary, 16 bits little-endian at bytes 7-8 counting the bytes from byte 9 on.
 * Auto framing takes a first byte that is an ASCII hexadecimal digit as ASCII coding and any
 * other (a binary response starts with 0xD0) as binary coding. Over UDP one datagram must hold
 * exactly one frame.
 *
 * Timeouts. The connect timeout bounds each connection attempt; the response timeout bounds a
 * whole "DataReceive", from its call until the last byte of the frame.
 *
 * Only an answer to the request. A response must echo the request's coding and routing fields
 * (network, PC, module I/O and station numbers) and carry the subheader that answers the
 * request's (the request's with the top bit of its first byte set: "5000" is answered by
 * "D000", 50 00 by D0 00); one that does not answers some other request and fails with
 * PortResponseMismatch.
 *
 * Never a late reply for the next request. When an exchange fails (timeout, cancel, a closed
 * peer, a malformed, oversized or mismatched frame) the TCP connection is closed and the next
 * "DataSend" connects again. Bytes that arrive behind a whole TCP response in the same read (a
 * reply sent twice, a frame nobody asked for) fail the exchange with PortResponseMismatch. A
 * copy that arrives after that read and before the next request cannot be told from that
 * request's answer when the next request follows at once: frames carry no sequence number.
 * Before a request on a connection idle for more than 100 ms the module looks for such bytes
 * (and for a peer that closed the idle connection) and connects again if it finds any.
 * Over UDP each request goes out from a socket of its own on a new local port (opened before
 * the previous one closes), so a late or duplicate reply to the previous request is dropped by
 * the system; a reply so late that the system has since handed its port out again cannot be
 * told apart. With a fixed UDP local port (for a peer that only answers one configured port)
 * the socket stays and the datagrams waiting before a request are discarded; a reply later than
 * the response timeout that arrives after the next request has gone out then cannot be told
 * from that request's response (frames carry no sequence number).
 *
 * Entries: "Open" connects (TCP) or opens the socket (UDP); "Close" closes it;
 * "DataSend" sends one frame, connecting first when needed; "DataReceive" as above, room in
 * *length on entry, frame length on return (0 after a failure); "Connect" and "Disconnect"
 * connect or drop the connection while the port stays open; "Cancel" (flag not 0) makes the
 * wait in progress, or else the next one, end with PortCanceled (flag 0 withdraws a cancel not
 * yet used); "ICMPPingTest" (target ignored, its count argument taken as a timeout in
 * milliseconds) checks that a TCP connection to the configured address and port can be made
 * (no ICMP: raw sockets need privileges; over UDP it answers PortUnsupported);
 * "ConnectCom", "DisconnectCom", "CommModemStatusGet", "CallBackRegist", "PollingReceive",
 * "PollingResultClear" and "PollingReceiveResultGet" answer PortUnsupported.
 *
 * Wire trace: a callback per frame (Lx36PortSetTrace), and with the environment variable
 * LX36_TRACE=1 (read by "Open") or flag bit 0 each frame is printed to stderr with its
 * direction, as hexadecimal bytes and as text. Neither shows the drive keywords of file
 * requests: they are the controller's secret, and a trace is often pasted where others read
 * it. The printed trace shows '*' for each of their bytes, and the callback gets a copy of such
 * a frame with each keyword byte replaced by '*' (0x2A); every other frame as it was sent or
 * received.
 *
 * Result codes: 0, or a code of the list below (0x0191xxxx, outside the driver's 0x0180xxxx and
 * the CPU-support module's 0x0190xxxx). Usable from C and C++. */
#ifndef LX36PORT_PORT_TCP_H
#define LX36PORT_PORT_TCP_H

#include <stdint.h>
#include <string.h>

#include "lx36port/result_code_list.h"

#if defined(_WIN32)
#define LX36PORT_CALL __cdecl
#else
#define LX36PORT_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum Lx36PortResultCode {
#define LX36PORT_RESULT_ENUM(name, value, meaning) name = (value),
  LX36PORT_RESULT_CODE_LIST(LX36PORT_RESULT_ENUM)
#undef LX36PORT_RESULT_ENUM
      PortSuccess = 0
};

/* Settings offsets, relative to the pointer "Open" receives. */
#define LX36PORT_REC_PORT 12
#define LX36PORT_REC_PROTOCOL 14
#define LX36PORT_REC_FRAMING 15
#define LX36PORT_REC_CONNECT_TIMEOUT 16
#define LX36PORT_REC_RESPONSE_TIMEOUT 20
#define LX36PORT_REC_ADDRESS 24
#define LX36PORT_REC_ADDRESS_SIZE 40
#define LX36PORT_REC_FLAGS 64
#define LX36PORT_REC_LOCAL_PORT 66
#define LX36PORT_REC_END 68

#define LX36PORT_PROTOCOL_TCP 0
#define LX36PORT_PROTOCOL_UDP 1
#define LX36PORT_FRAMING_AUTO 0
#define LX36PORT_FRAMING_ASCII 1
#define LX36PORT_FRAMING_BINARY 2
#define LX36PORT_FLAG_TRACE 1u

#define LX36PORT_DEFAULT_PORT 5000
#define LX36PORT_DEFAULT_CONNECT_TIMEOUT_MS 3000
#define LX36PORT_DEFAULT_RESPONSE_TIMEOUT_MS 5000

/* Trace directions. */
#define LX36PORT_TRACE_SENT 0
#define LX36PORT_TRACE_RECEIVED 1
#define LX36PORT_TRACE_DISCARDED 2 /* stray or late bytes dropped before a request */

typedef void(LX36PORT_CALL* Lx36PortTraceFn)(void* context, int32_t direction, const uint8_t* data,
                                             int32_t length);

/* Exported helpers beyond the entries. */
typedef void*(LX36PORT_CALL* Lx36PortCreateFn)(void); /* NOLINT(modernize-redundant-void-arg): C */
typedef void(LX36PORT_CALL* Lx36PortDestroyFn)(void* h);
typedef uint32_t(LX36PORT_CALL* Lx36PortSetTraceFn)(void* h, Lx36PortTraceFn fn, void* context);

/* Writes the settings into the record area p (at least LX36PORT_REC_END bytes from p); the UDP
 * local port becomes 0. address null or longer than 39 characters leaves the address empty (the
 * default). */
static inline void Lx36PortRecordSet(void* p, const char* address, uint16_t port, uint8_t protocol,
                                     uint8_t framing, uint32_t connectTimeoutMs, uint32_t responseTimeoutMs,
                                     uint32_t flags) {
  uint8_t* r = (uint8_t*)p; /* NOLINT(modernize-use-auto): the header is C as well */
  int i;
  r[LX36PORT_REC_PORT] = (uint8_t)(port & 0xFF);
  r[LX36PORT_REC_PORT + 1] = (uint8_t)(port >> 8);
  r[LX36PORT_REC_PROTOCOL] = protocol;
  r[LX36PORT_REC_FRAMING] = framing;
  for (i = 0; i < 4; ++i) {
    r[LX36PORT_REC_CONNECT_TIMEOUT + i] = (uint8_t)(connectTimeoutMs >> (8 * i));
    r[LX36PORT_REC_RESPONSE_TIMEOUT + i] = (uint8_t)(responseTimeoutMs >> (8 * i));
  }
  r[LX36PORT_REC_FLAGS] = (uint8_t)(flags & 0xFF);
  r[LX36PORT_REC_FLAGS + 1] = (uint8_t)((flags >> 8) & 0xFF);
  r[LX36PORT_REC_LOCAL_PORT] = 0;
  r[LX36PORT_REC_LOCAL_PORT + 1] = 0;
  memset(r + LX36PORT_REC_ADDRESS, 0, LX36PORT_REC_ADDRESS_SIZE);
  /* NOLINTNEXTLINE(modernize-use-nullptr): the header is C as well */
  if (address != NULL && strlen(address) < LX36PORT_REC_ADDRESS_SIZE) {
    memcpy(r + LX36PORT_REC_ADDRESS, address, strlen(address));
  }
}

/* Sets a fixed UDP local port (after Lx36PortRecordSet, which sets 0). */
static inline void Lx36PortRecordSetLocalPort(void* p, uint16_t localPort) {
  uint8_t* r = (uint8_t*)p; /* NOLINT(modernize-use-auto): the header is C as well */
  r[LX36PORT_REC_LOCAL_PORT] = (uint8_t)(localPort & 0xFF);
  r[LX36PORT_REC_LOCAL_PORT + 1] = (uint8_t)(localPort >> 8);
}

#ifdef __cplusplus
}
#endif

#endif
