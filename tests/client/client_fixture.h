// A simulated controller served on a free loopback port in the test process, and a client
// connected to it through the real driver and reference modules.
#ifndef LX36_TESTS_CLIENT_CLIENT_FIXTURE_H
#define LX36_TESTS_CLIENT_CLIENT_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lx36client/lx36client.h"
#include "lx36sim/server.h"

namespace clienttest {

// "ErrSizeInvalid (0x01802005, ...)" on failure rather than a bare number.
#define EXPECT_CLIENT_RC(expected, call)                                  \
  do {                                                                    \
    uint32_t got_ = (call);                                               \
    EXPECT_EQ(uint32_t{expected}, got_) << "got " << Lx36ErrorText(got_); \
  } while (0)
#define ASSERT_CLIENT_OK(call)                  \
  do {                                          \
    uint32_t got_ = (call);                     \
    ASSERT_EQ(0u, got_) << Lx36ErrorText(got_); \
  } while (0)

struct SimulatedController {
  explicit SimulatedController(lx36sim::Coding coding, bool udp = false);
  ~SimulatedController();
  std::string Url(const std::string& query = "") const;

  lx36sim::Controller controller;
  lx36sim::Server server{controller};
  bool udp;
};

// Parameterised over the two codings: every case runs in ASCII and in binary.
class ClientTest : public ::testing::TestWithParam<lx36sim::Coding> {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A second connection to the same simulator, with query options added.
  Lx36Client* OpenAnother(const std::string& query);

  std::unique_ptr<SimulatedController> sim;
  Lx36Client* client = nullptr;
  lx36sim::Model& model() { return sim->controller.model(); }
};

std::string CodingName(const ::testing::TestParamInfo<lx36sim::Coding>& info);

}  // namespace clienttest

#endif
