// Connection strings, failed opens and the explanation of every kind of code.
#include <cstring>
#include <string>

#include "client_fixture.h"
#include "lx36ether/lx36ether.h"
#include "lx36net/socket.h"
#include "lx36port/port_tcp.h"

namespace clienttest {
namespace {

TEST(ClientOptions, ConnectionStringsFillTheOptions) {
  Lx36Options o;
  Lx36OptionsInit(&o);
  char host[64];
  // Port 5010, UDP and pc 0x10 differ from the defaults checked below, so a key that was skipped
  // would show. The pc value also proves that numbers with a 0x prefix are accepted.
  ASSERT_EQ(0u,
            Lx36OptionsParse(&o,
                             "udp://10.1.2.3:5010?coding=binary&class=nlk60&network=2&pc=0x10&timer=8&"
                             "timeout=700&response_timeout=900&retries=0&backoff=5&backoff_max=50&trace=1",
                             host, sizeof(host)));
  EXPECT_STREQ("10.1.2.3", o.host);
  EXPECT_EQ(5010, o.port);
  EXPECT_EQ(LX36_TRANSPORT_UDP, o.transport);
  EXPECT_EQ(LX36_CODING_BINARY, o.coding);
  EXPECT_EQ(LX36_CLASS_NLK60, o.unitClass);
  EXPECT_EQ(2, o.networkNo);
  EXPECT_EQ(0x10, o.pcNo);
  EXPECT_EQ(8, o.monitorTimer);
  EXPECT_EQ(700u, o.connectTimeoutMs);
  EXPECT_EQ(900u, o.responseTimeoutMs);
  EXPECT_EQ(0, o.retries);
  EXPECT_EQ(5u, o.backoffMs);
  EXPECT_EQ(50u, o.backoffMaxMs);
  EXPECT_EQ(1, o.trace);

  // Starting over clears what the first string set. A bare host, without scheme, port or query,
  // must then leave the defaults in place.
  Lx36OptionsInit(&o);
  ASSERT_EQ(0u, Lx36OptionsParse(&o, "plc.local", host, sizeof(host)));
  EXPECT_STREQ("plc.local", o.host);
  EXPECT_EQ(5000, o.port);
  EXPECT_EQ(LX36_TRANSPORT_TCP, o.transport);
  EXPECT_EQ(0xFF, o.pcNo);
}

TEST(ClientOptions, MalformedStringsAreRefused) {
  // Each string breaks one rule: a foreign scheme, a port above 65535 or below zero, an empty
  // host, an unknown coding, class or key, a pc number beyond one byte, a key without a value, an
  // exponent in a number, a path, or letters after the port.
  for (const char* url : {"http://1.2.3.4", "tcp://1.2.3.4:70000", "tcp://1.2.3.4:-1", "tcp://:5000",
                          "tcp://1.2.3.4?coding=ebcdic", "tcp://1.2.3.4?class=x", "tcp://1.2.3.4?pc=256",
                          "tcp://1.2.3.4?colour=red", "tcp://1.2.3.4?timeout", "tcp://1.2.3.4?retries=1e3",
                          "tcp://1.2.3.4/path", "tcp://1.2.3.4:50x"}) {
    Lx36Options o;
    Lx36OptionsInit(&o);
    char host[64];
    EXPECT_EQ(uint32_t{ClientUrlInvalid}, Lx36OptionsParse(&o, url, host, sizeof(host))) << url;
  }
  Lx36Options o;
  Lx36OptionsInit(&o);
  char tiny[4];
  EXPECT_EQ(uint32_t{ClientUrlInvalid}, Lx36OptionsParse(&o, "tcp://127.0.0.1", tiny, sizeof(tiny)));
  // The handle starts as a non-null marker that is never dereferenced; finding null afterwards
  // proves that the failed open itself cleared it.
  auto* c = reinterpret_cast<Lx36Client*>(1);
  EXPECT_EQ(uint32_t{ClientUrlInvalid}, Lx36Open("tcp://1.2.3.4?x=1", &c));
  EXPECT_EQ(nullptr, c);
  EXPECT_NE(nullptr, std::strstr(Lx36OpenMessage(), "tcp://1.2.3.4?x=1"));
}

TEST(ClientOpen, NoListenerEndsAfterTheRetriesWithTheTransportCode) {
  lx36net::Socket closed;
  uint16_t port = 0;
  ASSERT_EQ(lx36net::NetStatus::kOk, lx36net::TcpBindClosed("127.0.0.1", 0, &closed, &port));
  Lx36Client* c = nullptr;
  std::string url = "tcp://127.0.0.1:" + std::to_string(port) + "?retries=2&backoff=1";
  EXPECT_EQ(uint32_t{PortConnectRefused}, Lx36Open(url.c_str(), &c));
  EXPECT_EQ(nullptr, c);
  EXPECT_NE(nullptr, std::strstr(Lx36OpenMessage(), "PortConnectRefused")) << Lx36OpenMessage();
}

TEST(ClientOpen, OptionsOutOfRangeAreRefusedBeforeLoading) {
  Lx36Options o;
  Lx36OptionsInit(&o);
  o.coding = 7;
  Lx36Client* c = nullptr;
  EXPECT_EQ(uint32_t{ClientArgumentInvalid}, Lx36OpenWith(&o, &c));
  // A fresh start removes the bad coding, so the long host name alone must cause the next refusal.
  Lx36OptionsInit(&o);
  o.host = "a-host-name-that-is-far-too-long-for-the-port-record";
  EXPECT_EQ(uint32_t{ClientArgumentInvalid}, Lx36OpenWith(&o, &c));
  EXPECT_EQ(uint32_t{ClientArgumentInvalid}, Lx36OpenWith(nullptr, &c));
  EXPECT_EQ(nullptr, c);
}

TEST(ClientErrors, EveryKindOfCodeIsExplained) {
  struct Case {
    uint32_t code;
    const char* name;
    const char* source;
    const char* sentence;
  };
  // The first end code shows the arithmetic: 0x0106C051 less 0xC051 puts EndCodeBase at
  // 0x01060000. 0xC051 gets the general name EndCode, whereas 0xC10A has a name of its own, which
  // its sentence adds after the number.
  const Case cases[] = {
      {0, "Success", "success", "Success (0x00000000, success)"},
      {ErrSizeInvalid, "ErrSizeInvalid", "driver", "ErrSizeInvalid (0x01802005, driver): a count"},
      {EndCodeBase + 0xC051, "EndCode", "controller", "EndCode 0xC051 (0x0106C051, controller)"},
      {EndCodeBase + 0xC10A, "EndStateRefused", "controller", "EndCode 0xC10A EndStateRefused (0x0106C10A"},
      {PortConnectRefused, "PortConnectRefused", "port module",
       "PortConnectRefused (0x01910005, port module)"},
      {0x01900002, "CpuDeviceUnknown", "CPU-support module", "CpuDeviceUnknown (0x01900002"},
      {ClientUrlInvalid, "ClientUrlInvalid", "client", "ClientUrlInvalid (0x01920002, client)"},
      {0x01234567, "unknown", "unknown", "unknown (0x01234567, unknown)"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(c.name, Lx36ErrorName(c.code));
    EXPECT_STREQ(c.source, Lx36ErrorSource(c.code));
    // Asks for a real explanation without fixing its wording.
    EXPECT_GT(std::strlen(Lx36ErrorMeaning(c.code)), 10u);
    // Compares only as many characters as the table holds, so a row may stop early, as "a count"
    // does, and the rest of the text can change freely.
    EXPECT_EQ(0, std::strncmp(c.sentence, Lx36ErrorText(c.code), std::strlen(c.sentence)))
        << Lx36ErrorText(c.code);
  }
}

}  // namespace
}  // namespace clienttest
