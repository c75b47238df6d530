#include "model/fpu_control.h"

namespace gw {

namespace {

// The bits that mean something: x87 precision, rounding and the six
// exception masks (bit 6 is reserved and reads back as the unit pleases);
// SSE without its six status flags.
constexpr std::uint16_t kX87ControlBits = 0x0F3F;
constexpr std::uint32_t kMxcsrStatusFlags = 0x003F;

}  // namespace

FpuControl currentFpuControl() {
  std::uint16_t x87 = 0;
  std::uint32_t mxcsr = 0;
  asm volatile("fnstcw %0" : "=m"(x87));
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  return {x87, mxcsr & ~kMxcsrStatusFlags};
}

void setFpuControl(FpuControl control) {
  asm volatile("fldcw %0" : : "m"(control.x87) : "memory");
  asm volatile("ldmxcsr %0" : : "m"(control.mxcsr) : "memory");
}

bool establishModelFpuControl() {
  setFpuControl(kModelFpuControl);
  FpuControl now = currentFpuControl();
  return (now.x87 & kX87ControlBits) == (kModelFpuControl.x87 & kX87ControlBits) && now.mxcsr == kModelFpuControl.mxcsr;
}

}  // namespace gw
