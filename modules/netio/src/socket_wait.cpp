/*
 * Implements the two waits declared in socket_os.h, with select on Windows and poll elsewhere,
 * both under the same return values. Neither keeps state or reads data, so a socket reported ready
 * stays ready until the caller acts on it.
 */
#include "socket_os.h"

namespace lx36net::os {

#if defined(_WIN32)
int WaitOnce(NativeSocket s, Wait what, int ms) {
  fd_set ready;
  fd_set failed;
  FD_ZERO(&ready);
  FD_ZERO(&failed);
  FD_SET(static_cast<SOCKET>(s), &ready);
  FD_SET(static_cast<SOCKET>(s), &failed);
  // Splits milliseconds into seconds and microseconds: 1500 becomes 1 and 500000.
  timeval tv{ms / 1000, (ms % 1000) * 1000};
  // Winsock reports a failed connect in the exception set, not the write set.
  const int n = what == Wait::kRead ? select(0, &ready, nullptr, &failed, &tv)
                                    : select(0, nullptr, &ready, &failed, &tv);
  if (n == SOCKET_ERROR) return -1;
  return n > 0 ? 1 : 0;
}

int WaitReadableOrWake(NativeSocket s, NativeSocket wake, int ms) {
  fd_set ready;
  FD_ZERO(&ready);
  FD_SET(static_cast<SOCKET>(s), &ready);
  if (wake != kNoSocket) FD_SET(static_cast<SOCKET>(wake), &ready);
  timeval tv{ms / 1000, (ms % 1000) * 1000};
  const int n = select(0, &ready, nullptr, nullptr, ms < 0 ? nullptr : &tv);
  if (n == SOCKET_ERROR) return -1;
  if (n == 0) return 0;
  // When both are readable the socket wins, so data that has arrived is not hidden by a wake.
  return FD_ISSET(static_cast<SOCKET>(s), &ready) ? 1 : 2;
}
#else
int WaitOnce(NativeSocket s, Wait what, int ms) {
  pollfd p{s, static_cast<short>(what == Wait::kRead ? POLLIN : POLLOUT), 0};
  const int n = ::poll(&p, 1, ms);
  // A signal is no failure of the socket; 0 sends the caller back to its own deadline check.
  if (n < 0) return Interrupted(errno) ? 0 : -1;
  // An error or hang-up also counts as ready; the caller's next socket call then reports it.
  return n > 0 ? 1 : 0;
}

int WaitReadableOrWake(NativeSocket s, NativeSocket wake, int ms) {
  pollfd p[2] = {{s, POLLIN, 0}, {wake, POLLIN, 0}};  // a negative descriptor is ignored
  const int n = ::poll(p, 2, ms < 0 ? -1 : ms);
  if (n < 0) return Interrupted(errno) ? 0 : -1;
  if (n == 0) return 0;
  // Any event on s counts, not just POLLIN, so a broken connection is not mistaken for a wake.
  return p[0].revents != 0 ? 1 : 2;
}
#endif

}  // namespace lx36net::os
