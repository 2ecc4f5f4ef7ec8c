/* Writes three words and a float, reads them back. Usage: read_write [URL] */
#include <stdio.h>

#include "lx36client/lx36client.h"

/* Chains the client calls through rc, so the first failure skips the rest, and prints the values
   only when both round trips have succeeded. */
int main(int argc, char** argv) {
  const char* url = argc > 1 ? argv[1] : "tcp://127.0.0.1:5000";
  Lx36Client* c = NULL;
  uint16_t written[3] = {100, 200, 300};
  /* Needs no initial value, as it is printed only after Lx36ReadWords has returned 0. */
  uint16_t v[3];
  float level = 12.5f;
  float back = 0;
  uint32_t rc = Lx36Open(url, &c);
  if (rc == 0) rc = Lx36WriteWords(c, "D100", 3, written);
  if (rc == 0) rc = Lx36ReadWords(c, "D100", 3, v);
  if (rc == 0) rc = Lx36WriteFloat(c, "D200", 1, &level);
  if (rc == 0) rc = Lx36ReadFloat(c, "D200", 1, &back);
  if (rc != 0) {
    fprintf(stderr, "%s %s\n", Lx36ErrorText(rc), Lx36OpenMessage());
    Lx36Close(c);
    return 1;
  }
  printf("D100..D102 = %u %u %u\n", v[0], v[1], v[2]);
  printf("D200 (float) = %.2f\n", back);
  Lx36Close(c);
  return 0;
}
