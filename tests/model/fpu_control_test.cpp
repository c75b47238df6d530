#include "model/fpu_control.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "model/numeric_model.h"

namespace gw {
namespace {

// Restores the control words the test process had.
class FpuControlTest : public ::testing::Test {
 protected:
  void TearDown() override { setFpuControl(saved_); }
  FpuControl saved_ = currentFpuControl();
};

// 1 + 2^-63 needs the 64-bit significand; 1 + 1.5 * 2^-64 rounds up to it
// only when rounding to nearest.
Extended probeSignificand() {
  volatile Extended tiny = 0x1p-63L;
  return (1 + tiny) - 1;
}
Extended probeRounding() {
  volatile Extended tiny = 0x1.8p-64L;
  return (1 + tiny) - 1;
}

TEST_F(FpuControlTest, StartStatesAreBroughtToTheModel) {
  struct Case {
    const char* what;
    FpuControl start;
  };
  constexpr Case kCases[] = {
      {"53-bit significand, as Windows x64 starts a process", {0x027F, 0x1F80}},
      {"24-bit significand", {0x007F, 0x1F80}},
      {"x87 rounding toward zero", {0x0F7F, 0x1F80}},
      {"SSE rounding toward zero, subnormals flushed", {0x037F, 0xFF80}},
  };
  for (const Case& c : kCases) {
    setFpuControl(c.start);
    EXPECT_EQ(c.start.x87, currentFpuControl().x87) << c.what;
    EXPECT_TRUE(establishModelFpuControl()) << c.what;
    EXPECT_TRUE(currentFpuControl() == kModelFpuControl) << c.what;
    EXPECT_EQ(0x1p-63L, probeSignificand()) << c.what;
    EXPECT_EQ(0x1p-63L, probeRounding()) << c.what;
    volatile float subnormal = 0x1p-140f;
    EXPECT_EQ(0x1p-141f, subnormal / 2) << c.what;
  }
}

TEST_F(FpuControlTest, TheProbesSeeAShorterSignificand) {
  // The probes above would notice if the control word were not in force.
  setFpuControl({0x027F, 0x1F80});
  EXPECT_EQ(0.0L, probeSignificand());
  setFpuControl({0x0F7F, 0x1F80});
  EXPECT_EQ(0.0L, probeRounding());
}

}  // namespace
}  // namespace gw
