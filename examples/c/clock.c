/* Reads the controller's clock, sets it to the host's local time and reads it again.
 * Usage: clock [URL] */
#include <stdio.h>
#include <time.h>

#include "lx36client/lx36client.h"

/* Each client call runs only while rc is still 0, so the first failure skips the remaining steps
   and drops into the single error exit, which prints the code and closes the client. The three
   records are printed only after the whole read, write, read sequence has succeeded. */
static void Show(const char* what, const Lx36Clock* t) {
  printf("%s %04d-%02d-%02dT%02d:%02d:%02d\n", what, (int)t->year, (int)t->month, (int)t->day, (int)t->hour,
         (int)t->minute, (int)t->second);
}

int main(int argc, char** argv) {
  const char* url = argc > 1 ? argv[1] : "tcp://127.0.0.1:5000";
  Lx36Client* c = NULL;
  Lx36Clock before = {0};
  Lx36Clock set = {0};
  Lx36Clock after = {0};
  time_t now = time(NULL);
  struct tm* local = localtime(&now);
  uint32_t rc = Lx36Open(url, &c);
  /* struct tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 becomes 2024 and
     1. */
  set.year = local->tm_year + 1900;
  set.month = local->tm_mon + 1;
  set.day = local->tm_mday;
  set.hour = local->tm_hour;
  set.minute = local->tm_min;
  set.second = local->tm_sec;
  if (rc == 0) rc = Lx36ClockRead(c, &before);
  if (rc == 0) rc = Lx36ClockWrite(c, &set);
  if (rc == 0) rc = Lx36ClockRead(c, &after);
  if (rc != 0) {
    fprintf(stderr, "%s %s\n", Lx36ErrorText(rc), Lx36OpenMessage());
    Lx36Close(c);
    return 1;
  }
  Show("controller clock was", &before);
  Show("set to host time    ", &set);
  Show("controller clock now", &after);
  Lx36Close(c);
  return 0;
}
