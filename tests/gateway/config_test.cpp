// The configuration file: what it sets, and every rule it enforces named in the error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "config.h"

namespace {

constexpr char kGood[] = R"(
[broker]
host = "10.0.0.1"
port = 8883
client_id = "north"
[gateway]
prefix = "plant/north"
publish = "batch"
refresh_s = 0
metrics = "0.0.0.0:0"
[[controller]]
name = "press1"
url = "tcp://10.0.0.5:5000"
coding = "binary"
period_ms = 250
tags = [ { name = "speed", tag = "D100:int16", deadband = 2.5, writable = true }, { name = "run", tag = "M0:bit" } ]
)";

TEST(GateConfig, ReadsEverySetting) {
  lx36gate::Config c;
  std::string error;
  ASSERT_TRUE(lx36gate::ParseConfig(kGood, "gate.toml", &c, &error)) << error;
  EXPECT_EQ("10.0.0.1", c.broker.host);
  EXPECT_EQ(8883, c.broker.port);
  EXPECT_EQ("north", c.broker.clientId);
  EXPECT_EQ("plant/north", c.prefix);
  EXPECT_EQ(lx36gate::PublishMode::kBatch, c.publish);
  EXPECT_EQ(0, c.refreshS);
  EXPECT_EQ("0.0.0.0", c.metricsHost);
  EXPECT_EQ(0, c.metricsPort);
  ASSERT_EQ(1u, c.controllers.size());
  const lx36gate::ControllerConfig& p = c.controllers[0];
  EXPECT_EQ("tcp://10.0.0.5:5000?coding=binary", p.url);
  EXPECT_EQ(250, p.periodMs);
  ASSERT_EQ(2u, p.tags.size());
  EXPECT_EQ(2.5, p.tags[0].deadband);
  EXPECT_TRUE(p.tags[0].writable);
  EXPECT_FALSE(p.tags[1].writable);
  EXPECT_EQ("M0:bit", p.tags[1].text);
}

TEST(GateConfig, RefusesWhatItCannotUseNamingThePlaceAndTheRule) {
  const std::string controller = "[[controller]]\nname = \"p\"\nurl = \"tcp://h\"\n";
  const std::string tag = "tags = [ { name = \"a\", tag = \"D0\" } ]\n";
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {"[broker\n", "gate.toml:1: "},
      {"", "controller: one [[controller]] or more"},
      {"[brokr]\n" + controller + tag, "brokr: not a setting here"},
      {"[broker]\nport = 70000\n" + controller + tag, "broker.port: an integer from 1 to 65535"},
      {"[broker]\npassword_file = \"/nonexistent/pw\"\n" + controller + tag,
       "broker.password_file: cannot read the password file '/nonexistent/pw'"},
      {"[broker]\npassword_file_unsafe = 1\n" + controller + tag,
       "broker.password_file_unsafe: true or false"},
      {"[gateway]\npublish = \"all\"\n" + controller + tag, "gateway.publish: tag or batch"},
      {"[gateway]\nprefix = \"a/#\"\n" + controller + tag, "gateway.prefix: a topic without # or +"},
      {"[gateway]\nmetrics = \"9136\"\n" + controller + tag, "gateway.metrics: HOST:PORT"},
      {controller, "controller[0].tags: an array of one tag or more"},
      {controller + "coding = \"hex\"\n" + tag, "controller[0].coding: ascii or binary"},
      {controller + "period_ms = 1\n" + tag, "controller[0].period_ms: an integer from 10"},
      {"[[controller]]\nname = \"a/b\"\nurl = \"x\"\n" + tag, "controller[0].name: 1 to 64 of"},
      {controller + "tags = [ { name = \"a\", tag = \"q\" } ]\n", "controller[0].tags[0].tag: tag \"q\""},
      {controller + "tags = [ { name = \"a\", tag = \"D0\", deadband = -1 } ]\n", "tags[0].deadband"},
      {controller + "tags = [ { name = \"a\", tag = \"D0\", writable = 1 } ]\n",
       "tags[0].writable: true or false"},
      {controller + "tags = [ { name = \"a\", tag = \"D0\" }, { name = \"a\", tag = \"D1\" } ]\n",
       "tags[1].name: \"a\" is taken"},
      {controller + tag + controller + tag, "controller[1].name: \"p\" is taken"},
  };
  for (const auto& c : cases) {
    lx36gate::Config config;
    std::string error;
    EXPECT_FALSE(lx36gate::ParseConfig(c.text, "gate.toml", &config, &error)) << c.text;
    EXPECT_NE(std::string::npos, error.find(c.says)) << c.text << "\n" << error;
  }
}

// The broker's password comes only from a file that its owner alone can read, unless the
// configuration says it may come from one that others can read too.
TEST(GateConfig, PasswordFileOthersMayReadIsRefusedUnlessAllowed) {
  char folder[] = "/tmp/gate-password-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  const std::string path = std::string(folder) + "/password";
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(nullptr, file);
  std::fputs("s3cret-pw\n", file);
  std::fclose(file);
  const std::string tail =
      "[[controller]]\nname = \"p\"\nurl = \"tcp://h\"\ntags = [ { name = \"a\", tag = \"D0\" } ]\n";
  const struct {
    mode_t mode;
    const char* unsafe;
    const char* says;  // nullptr: taken
  } cases[] = {
      {0600, "", nullptr},
      {0400, "", nullptr},
      {0644, "", "is readable by other users (mode 0644)"},
      {0640, "", "is readable by other users (mode 0640)"},
      {0604, "password_file_unsafe = false\n", "(mode 0604): a secret must come from where only its owner"},
      {0644, "password_file_unsafe = true\n", nullptr},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(0, chmod(path.c_str(), c.mode));
    std::string text = "[broker]\npassword_file = \"" + path + "\"\n";
    text += c.unsafe;
    text += tail;
    lx36gate::Config config;
    std::string error;
    const bool taken = lx36gate::ParseConfig(text, "gate.toml", &config, &error);
    if (c.says == nullptr) {
      EXPECT_TRUE(taken) << error;
      EXPECT_EQ("s3cret-pw", config.broker.password) << c.mode;
      continue;
    }
    EXPECT_FALSE(taken) << c.mode;
    EXPECT_TRUE(config.broker.password.empty()) << c.mode;
    EXPECT_NE(std::string::npos, error.find("broker.password_file: the password file '" + path + "'"))
        << error;
    EXPECT_NE(std::string::npos, error.find(c.says)) << error;
    EXPECT_NE(std::string::npos, error.find("set broker.password_file_unsafe = true")) << error;
    EXPECT_EQ(std::string::npos, error.find("s3cret")) << error;
  }
  std::remove(path.c_str());
  rmdir(folder);
}

}  // namespace
