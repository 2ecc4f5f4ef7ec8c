// The fault sweep: a multi-request file operation is run once cleanly against the simulated
// controller, then once more for every request n of that run and every way an exchange fails,
// with request n failing that way. Each faulted run starts from the same controller state, and
// afterwards the sweep checks the controller's own state:
// - the result is the injected failure's code (requests after which the operation's work stands,
//   its final unlocks, may be exempt: see SweepOptions);
// - no file is left locked (unless the injected failure is an unlock that the controller
//   refused or never received);
// - the files on the drives are the files before the call (a file the call created is gone),
//   unless the failure hit one of the final requests; a creation whose answer was cut or lost
//   may have made its file, which the call cannot know is its own: it stays, and nothing is
//   sent after that creation;
// then hands the run to the operation's own check (a restored size, untouched data).
#ifndef LX36_TESTS_FILES_FAULT_SWEEP_H
#define LX36_TESTS_FILES_FAULT_SWEEP_H

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/unit_harness.h"
#include "lx36sim/controller.h"

namespace lx36test {

enum class Fault {
  kEndCode,        // the controller refuses the request (and does nothing)
  kShortResponse,  // the request is carried out, its response cut below the end code
  kSendError,      // the port fails to send the request (the controller never sees it)
  kReceiveLost,    // the request is carried out, its response never arrives
  kCancel,         // the host cancels while the request is carried out
};

constexpr Fault kAllFaults[] = {Fault::kEndCode, Fault::kShortResponse, Fault::kSendError,
                                Fault::kReceiveLost, Fault::kCancel};
constexpr uint32_t kSweepSendFailure = 0x01805001;

inline const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::kEndCode:
      return "end code";
    case Fault::kShortResponse:
      return "short response";
    case Fault::kSendError:
      return "send error";
    case Fault::kReceiveLost:
      return "response lost";
    case Fault::kCancel:
      break;
  }
  return "cancel";
}

inline uint32_t FaultCode(Fault fault) {
  switch (fault) {
    case Fault::kEndCode:
      return EndCodeBase + lx36sim::kEndInjected;
    case Fault::kShortResponse:
      return ErrResponseShort;
    case Fault::kSendError:
      return kSweepSendFailure;
    case Fault::kReceiveLost:
      return FIXTURE_NO_RESPONSE;
    case Fault::kCancel:
      break;
  }
  return ErrCanceled;
}

// Stands between the port fixture and the simulator and fails request `at` (1-based) as armed.
class FaultingController {
 public:
  FaultingController(lx36sim::Controller& sim, Harness& h, Fault fault, int at)
      : sim_(sim), h_(h), fault_(fault), at_(at) {
    if (fault_ == Fault::kSendError && at_ == 1) FixturePortFailNext(h_.port, "DataSend", kSweepSendFailure);
  }

  std::vector<uint8_t> Answer(const uint8_t* request, size_t length) {
    ++seen_;
    if (seen_ == at_ && fault_ == Fault::kEndCode) sim_.faults().EndCodeOnRequest(1);
    if (seen_ == at_ && fault_ == Fault::kCancel) RequestCancel(h_.unit, 1);
    std::vector<uint8_t> answer = sim_.Answer(request, length);
    if (seen_ + 1 == at_ && fault_ == Fault::kSendError)
      FixturePortFailNext(h_.port, "DataSend", kSweepSendFailure);
    if (seen_ == at_ && fault_ == Fault::kReceiveLost) answer.clear();
    // Below the end code in either coding: ASCII 22 characters, binary 11 bytes.
    if (seen_ == at_ && fault_ == Fault::kShortResponse) answer.resize(h_.unitClass.binary ? 10 : 21);
    return answer;
  }

 private:
  lx36sim::Controller& sim_;
  Harness& h_;
  Fault fault_;
  int at_;
  int seen_ = 0;
};

struct SweepOptions {
  // How many requests at the end of the clean run come after the operation's work is done (its
  // final unlocks): a failure there leaves the work in place.
  int finalRequests = 1;
  // Whether a failure of those final requests is the operation's result (false: it returns 0).
  bool finalReported = true;
  // Whether nothing is sent after a creation whose answer was cut or lost (a host's own clean-up
  // of a file it named may follow).
  bool creationEndsCall = true;
  // Requests whose failure the operation may look past once it has seen that their work was
  // done (it may then return 0).
  std::function<bool(Fault, const lx36sim::RequestRecord&)> recovers = nullptr;
};

struct SweepRun {
  Fault fault;
  int at;                                 // the failed request, 1-based
  bool final;                             // one of the final requests
  uint32_t result;                        // what the operation returned
  const lx36sim::Controller& sim;         // the controller afterwards
  const lx36sim::RequestRecord& request;  // the failed request, as the clean run sent it
};

// Every file on every drive: "drive:NAME" and its size.
inline std::map<std::string, size_t> DriveFiles(const lx36sim::Controller& sim) {
  std::map<std::string, size_t> files;
  for (int d = 0; d < lx36sim::kDriveCount; ++d) {
    for (const auto& entry : const_cast<lx36sim::Controller&>(sim).model().files().drive(d).files()) {
      files[std::to_string(d) + ":" + lx36sim::FileNameText(entry.second.name)] = entry.second.data.size();
    }
  }
  return files;
}

inline std::vector<std::string> LockedFiles(const lx36sim::Controller& sim) {
  std::vector<std::string> locked;
  for (int d = 0; d < lx36sim::kDriveCount; ++d) {
    for (const auto& entry : const_cast<lx36sim::Controller&>(sim).model().files().drive(d).files()) {
      if (entry.second.locked)
        locked.push_back(std::to_string(d) + ":" + lx36sim::FileNameText(entry.second.name));
    }
  }
  return locked;
}

// setup(controller) lays out the drives; operation(unit) runs the operation and returns its code;
// check(run) adds the operation's own expectations.
inline void FaultSweep(const UnitClass& cls, const std::function<void(lx36sim::Controller&)>& setup,
                       const std::function<uint32_t(void*)>& operation,
                       const std::function<void(const SweepRun&)>& check = nullptr,
                       SweepOptions options = {}) {
  const auto coding = cls.binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii;
  std::vector<lx36sim::RequestRecord> clean;
  std::map<std::string, size_t> before;
  {
    Harness h(cls);
    ASSERT_RC(0, h.Open());
    lx36sim::Controller sim(coding);
    setup(sim);
    before = DriveFiles(sim);
    h.UseSimulator(sim);
    ASSERT_RC(0, operation(h.unit));
    clean = sim.log();
  }
  const int requests = static_cast<int>(clean.size());
  for (Fault fault : kAllFaults) {
    for (int at = 1; at <= requests; ++at) {
      const lx36sim::RequestRecord& request = clean[static_cast<size_t>(at - 1)];
      char where[96];
      std::snprintf(where, sizeof where, "%s at request %d of %d (%04X/%04X)", FaultName(fault), at, requests,
                    request.command, request.subcommand);
      SCOPED_TRACE(where);
      Harness h(cls);
      ASSERT_RC(0, h.Open());
      lx36sim::Controller sim(coding);
      setup(sim);
      FaultingController faulting(sim, h, fault, at);
      h.UseSimulator(faulting);
      const uint32_t result = operation(h.unit);
      const bool final = at > requests - options.finalRequests;
      if (options.recovers && options.recovers(fault, request) && result == 0) {
        SUCCEED();
      } else {
        EXPECT_RC(final && !options.finalReported ? 0 : FaultCode(fault), result);
      }
      // An unlock the controller refused or never received leaves its lock, whatever the driver does.
      const bool unlockLost = (fault == Fault::kEndCode || fault == Fault::kSendError) &&
                              request.command == 0x0808 && request.subcommand == 0;
      if (!unlockLost) {
        EXPECT_EQ(std::vector<std::string>{}, LockedFiles(sim));
      }
      const bool creationUnknown =
          request.command == 0x1202 && (fault == Fault::kShortResponse || fault == Fault::kReceiveLost);
      if (creationUnknown && options.creationEndsCall) {
        EXPECT_EQ(static_cast<size_t>(at), sim.log().size());
      } else if (!final) {
        std::map<std::string, size_t> after = DriveFiles(sim);
        // Sizes are the operation's own business (see check): only which files exist counts here.
        for (auto& file : after)
          file.second = before.count(file.first) != 0 ? before.at(file.first) : file.second;
        EXPECT_EQ(before, after);
      }
      if (check) check(SweepRun{fault, at, final, result, sim, request});
    }
  }
}

}  // namespace lx36test

#endif
