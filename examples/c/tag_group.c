/* Reads ten typed tags as one group, in as few frames as the plan needs, and writes one of
 * them back. Usage: tag_group [URL] */
#include <stdio.h>

#include "lx36client/lx36client.h"

static const char* const kTags[10] = {
    "D100:int32", "D102:float32", "D104:uint16[3]", "D110:text[4]", "D120:int16",
    "D121.3",     "M0",           "M1:bit[3]",      "W10:uint32",   "D200:float64"};

int main(int argc, char** argv) {
  const char* url = argc > 1 ? argv[1] : "tcp://127.0.0.1:5000";
  Lx36Client* c = NULL;
  Lx36Group* g = NULL;
  const int32_t speed[] = {-5};
  const double faster[] = {-4};
  int32_t frames = 0;
  uint32_t rc = Lx36Open(url, &c);
  if (rc == 0) rc = Lx36WriteInt32(c, "D100", 1, speed);
  if (rc == 0) rc = Lx36WriteText(c, "D110", 4, "PUMP");
  if (rc == 0) rc = Lx36SetBit(c, "M0", 1);
  if (rc == 0) rc = Lx36GroupCreate(c, 0, &g);
  for (int i = 0; i < 10 && rc == 0; ++i) rc = Lx36GroupAdd(g, kTags[i], NULL);
  if (rc == 0) rc = Lx36GroupRead(g);
  if (rc == 0) rc = Lx36GroupFrames(g, &frames);
  if (rc == 0) printf("10 tags, %d frames per cycle\n", (int)frames);
  for (int32_t i = 0; i < 10 && rc == 0; ++i) {
    double values[3];
    char text[9];
    int32_t count = 0;
    if (i == 3) {
      rc = Lx36GroupGetText(g, i, text, sizeof(text));
      if (rc == 0) printf("%s = %s\n", kTags[i], text);
      continue;
    }
    rc = Lx36GroupGetNumbers(g, i, values, 3, &count);
    printf("%s =", kTags[i]);
    for (int32_t k = 0; k < count; ++k) printf(" %g", values[k]);
    printf("\n");
  }
  if (rc == 0) rc = Lx36GroupSetNumbers(g, 0, faster, 1);
  if (rc == 0) rc = Lx36GroupWrite(g, (const int32_t[]){0}, 1);
  if (rc != 0)
    fprintf(stderr, "%s %s %s\n", Lx36ErrorText(rc), Lx36OpenMessage(), g ? Lx36GroupMessage(g) : "");
  Lx36GroupDestroy(g);
  Lx36Close(c);
  return rc != 0;
}
