/* The description header compiles as C and answers as it does in C++. */
#include <string.h>

#include "lx36results/result_describe.h"

int ResultDescribeFromC(void) {
  const Lx36ResultDescription d = Lx36DescribeResult(0x01910005u);
  return strcmp(d.name, "PortConnectRefused") == 0 && strcmp(d.source, "port module") == 0;
}
