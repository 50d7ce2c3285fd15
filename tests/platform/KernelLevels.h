#pragma once
// The drawing's kernel levels, for tests that run at every one of them, and
// the name each level has in the test list.
#include <gtest/gtest.h>

#include <string>

#include "platform/Picture.h"

namespace kernel_levels {

inline const auto Every = ::testing::Values(platform::Kernels::Plain, platform::Kernels::Avx2, platform::Kernels::Best);

inline std::string Name(const ::testing::TestParamInfo<platform::Kernels>& info) {
  switch (info.param) {
    case platform::Kernels::Plain: return "Plain";
    case platform::Kernels::Avx2: return "Avx2";
    case platform::Kernels::Best: break;
  }
  return "Best";
}

}  // namespace kernel_levels
