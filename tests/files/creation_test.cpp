// A failed creation deletes only a file the call is known to have made. The controller here is
// shared: right after the request that fails, another client creates a file of the same name,
// and that file must survive whatever the call does next.
#include "file_test_support.h"

namespace lx36test {
namespace {

INSTANTIATE_TEST_SUITE_P(Telk, TelkFiles, ::testing::Values("Telk", "BinaryTelk"));

constexpr uint32_t kSendFailure = 0x01805001;

enum class Failure {
  kNotSent,         // the port fails to send the request
  kRefused,         // the controller refuses it (does nothing) with a whole answer
  kRefusedAndCut,   // the controller refuses it (does nothing), its answer is cut below the end code
  kRefusedAndLost,  // the controller refuses it, its answer never arrives
  kCanceled,        // the controller carries it out, and the host cancels meanwhile
};

// Fails request `at` (1-based) as armed; once the call has had the answer of request `at` (or
// of the request before it, when `at` is never sent), the other client makes its file.
class SharedController {
 public:
  SharedController(lx36sim::Controller& sim, Harness& h, Failure failure, int at, int drive, const char* name)
      : sim_(sim), h_(h), failure_(failure), at_(at), drive_(drive), name_(name) {}

  std::vector<uint8_t> Answer(const uint8_t* request, size_t length) {
    ++seen_;
    const bool failing = seen_ == at_;
    if (failing && failure_ != Failure::kCanceled) sim_.faults().EndCodeOnRequest(1);
    if (failing && failure_ == Failure::kCanceled) RequestCancel(h_.unit, 1);
    std::vector<uint8_t> answer = sim_.Answer(request, length);
    if (failing && failure_ == Failure::kRefusedAndCut) answer.resize(h_.unitClass.binary ? 10 : 21);
    if (failing && failure_ == Failure::kRefusedAndLost) answer.clear();
    const bool notSentNext = failure_ == Failure::kNotSent && seen_ + 1 == at_;
    if (notSentNext) FixturePortFailNext(h_.port, "DataSend", kSendFailure);
    if ((failing || notSentNext) && failure_ != Failure::kCanceled)
      sim_.model().files().drive(drive_).Put(name_, Pattern(9, 0xEE));
    return answer;
  }

 private:
  lx36sim::Controller& sim_;
  Harness& h_;
  Failure failure_;
  int at_;
  int drive_;
  const char* name_;
  int seen_ = 0;
};

TEST_P(TelkFiles, AFailedCreationLeavesAnotherClientsFileOfThatName) {
  const struct {
    const char* what;
    bool needsArrange;
    Failure failure;
    int at;
    uint32_t result;
    std::vector<std::string> requests;
  } cases[] = {
      {"creation not sent", false, Failure::kNotSent, 2, kSendFailure, {"0203"}},
      {"creation refused",
       false,
       Failure::kRefused,
       2,
       EndCodeBase + lx36sim::kEndInjected,
       {"0203", "1202"}},
      {"creation's answer cut", false, Failure::kRefusedAndCut, 2, ErrResponseShort, {"0203", "1202"}},
      {"creation's answer lost", false, Failure::kRefusedAndLost, 2, FIXTURE_NO_RESPONSE, {"0203", "1202"}},
      {"arrangement's answer lost",
       true,
       Failure::kRefusedAndLost,
       3,
       FIXTURE_NO_RESPONSE,
       {"0203", "1202", "1207"}},
      {"arrangement's answer cut",
       true,
       Failure::kRefusedAndCut,
       3,
       ErrResponseShort,
       {"0203", "1202", "1207"}},
  };
  const std::vector<uint8_t> data = Pattern(40);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lx36sim::Controller shared(binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii);
    shared.model().files().drive(1).SetNeedsArrange(c.needsArrange);
    SharedController controller(shared, h, c.failure, c.at, 1, "NEW.BIN");
    h.UseSimulator(controller);
    EXPECT_RC(c.result, FileWrite(h.unit, 1, "NEW.BIN", 10, 40, data.data()));
    EXPECT_EQ(c.requests, Sequence(shared));
    const lx36sim::SimFile* file = shared.model().files().drive(1).Find("NEW.BIN");
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(Pattern(9, 0xEE), file->data);
    EXPECT_FALSE(file->locked);
  }
}

// A creation that answered whole with end code 0 is the call's own, also when a cancel turned it
// into ErrCanceled: deleted by the number it reported, nothing left locked.
TEST_P(TelkFiles, ACanceledCreationIsDeletedByItsNumber) {
  SharedController controller(sim, h, Failure::kCanceled, 2, 1, "NEW.BIN");
  h.UseSimulator(controller);
  EXPECT_RC(ErrCanceled, FileWrite(h.unit, 1, "NEW.BIN", 10, 40, Pattern(40).data()));
  EXPECT_EQ((std::vector<std::string>{"0203", "1202", "1205"}), Sequence(sim));
  EXPECT_EQ(nullptr, File(1, "NEW.BIN"));
}

}  // namespace
}  // namespace lx36test
