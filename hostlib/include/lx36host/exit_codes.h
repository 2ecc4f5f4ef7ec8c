// The exit codes of lx36ctl, one per kind of outcome, so scripts can tell them apart.
#ifndef LX36HOST_EXIT_CODES_H
#define LX36HOST_EXIT_CODES_H

namespace lx36host {

enum ExitCode : int {
  kExitOk = 0,
  kExitUnknownResult = 1,      // a result code that none of the tables knows
  kExitUsage = 2,              // bad command line: unknown option or subcommand, bad number
  kExitSetup = 3,              // driver or module not loadable, simulator not started, no unit
  kExitCommunication = 4,      // the port module could not carry the exchange (connect, timeout,
                               // closed peer, short response, cancel)
  kExitControllerRefused = 5,  // the controller answered with a non-zero end code, refused a
                               // clock setting, or did not show its always-on relay
  kExitRequestRefused = 6,     // the driver or the CPU-support module refused the request
                               // (bad device name, size, mode ...) before or instead of sending
  kExitUnsupported = 7,        // the unit class or the port module does not offer the operation
                               // (ErrUnsupported, PortUnsupported)
  kExitNeedsConfirmation = 8,  // an operation that moves a real machine without --yes
};

}  // namespace lx36host

#endif
