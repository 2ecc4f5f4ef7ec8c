// What the controller operation tests share beside the fixtures' frames.
#ifndef LX36_TESTS_CONTROLLER_FRAMES_H
#define LX36_TESTS_CONTROLLER_FRAMES_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "fixtures/frames.h"

namespace lx36test {

// Names a test over (class name, case with a label) after both.
struct ClassAndCaseName {
  template <typename ParamInfo>
  std::string operator()(const ParamInfo& param) const {
    return std::string(std::get<0>(param.param)) + std::get<1>(param.param).label;
  }
};

}  // namespace lx36test

#endif
