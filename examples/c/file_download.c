/* Puts a small text file on drive 0 of the controller, then downloads it into a local file.
 * Usage: file_download [URL [LOCAL]] */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "lx36client/lx36client.h"

int main(int argc, char** argv) {
  const char* url = argc > 1 ? argv[1] : "tcp://127.0.0.1:5000";
  const char* local = argc > 2 ? argv[2] : "NOTE.TXT";
  const char* note = "written by the file_download example\n";
  Lx36Client* c = NULL;
  char* data = NULL;
  int32_t size = 0;
  FILE* out = NULL;
  uint32_t rc = Lx36Open(url, &c);
  if (rc == 0) rc = Lx36FileWrite(c, 0, "NOTE.TXT", note, (int32_t)strlen(note));
  /* The length first, then a buffer of that length. */
  if (rc == 0) rc = Lx36FileRead(c, 0, "NOTE.TXT", NULL, 0, &size);
  if (rc == 0) {
    data = (char*)malloc(size > 0 ? (size_t)size : 1);
    rc = data != NULL ? Lx36FileRead(c, 0, "NOTE.TXT", data, size, &size) : ClientNoMemory;
  }
  if (rc != 0) {
    fprintf(stderr, "%s %s\n", Lx36ErrorText(rc), Lx36OpenMessage());
    free(data);
    Lx36Close(c);
    return 1;
  }
  out = fopen(local, "wb");
  if (out == NULL || fwrite(data, 1, (size_t)size, out) != (size_t)size) {
    fprintf(stderr, "cannot write %s\n", local);
    if (out != NULL) fclose(out);
    free(data);
    Lx36Close(c);
    return 1;
  }
  fclose(out);
  printf("downloaded 0:NOTE.TXT, %d bytes, to %s\n", (int)size, local);
  free(data);
  Lx36Close(c);
  return 0;
}
