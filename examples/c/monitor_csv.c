/* Registers D100, D101 and M0 for monitoring and writes one CSV line a sample, with the host's
 * time. Usage: monitor_csv [URL [SAMPLES [INTERVAL_MS]]] */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "lx36client/lx36client.h"

#if defined(_WIN32)
#include <windows.h>
static void SleepMs(long ms) { Sleep((DWORD)ms); }
#else
static void SleepMs(long ms) {
  struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&t, NULL);
}
#endif

int main(int argc, char** argv) {
  const char* url = argc > 1 ? argv[1] : "tcp://127.0.0.1:5000";
  long samples = argc > 2 ? strtol(argv[2], NULL, 10) : 5;
  long interval = argc > 3 ? strtol(argv[3], NULL, 10) : 1000;
  const char* devices[] = {"D100", "D101", "M0"};
  Lx36Client* c = NULL;
  uint32_t rc = Lx36Open(url, &c);
  if (rc == 0) rc = Lx36MonitorRegister(c, devices, 3);
  if (rc != 0) {
    fprintf(stderr, "%s %s\n", Lx36ErrorText(rc), Lx36OpenMessage());
    Lx36Close(c);
    return 1;
  }
  printf("time,D100,D101,M0\n");
  for (long i = 0; i < samples; ++i) {
    uint16_t values[3];
    int32_t count = 0;
    char stamp[32];
    time_t now = time(NULL);
    rc = Lx36MonitorRead(c, values, 3, &count);
    strftime(stamp, sizeof(stamp), "%Y-%m-%dT%H:%M:%S", localtime(&now));
    if (rc != 0) {
      /* A lost connection is opened again by the next read. */
      fprintf(stderr, "%s: %s\n", stamp, Lx36ErrorText(rc));
    } else {
      printf("%s,%u,%u,%u\n", stamp, values[0], values[1], values[2]);
    }
    fflush(stdout);
    if (i + 1 < samples) SleepMs(interval);
  }
  Lx36Close(c);
  return 0;
}
