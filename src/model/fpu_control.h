// The floating-point unit's state that the numeric model depends on, set at
// the start of a run and checked.
//
// x87 (every formula): a 64-bit significand, rounding to nearest even, every
// exception masked. Linux starts a process so; Windows x64 starts it with a
// 53-bit significand, with which the extended formulas would give other
// results. SSE (float and double arithmetic, conversions): rounding to
// nearest even, every exception masked, subnormal numbers kept. The same
// instructions serve both systems.
#pragma once

#include <cstdint>

namespace gw {

struct FpuControl {
  std::uint16_t x87 = 0;    // the x87 control word
  std::uint32_t mxcsr = 0;  // the SSE control and status register, status flags cleared
  friend bool operator==(const FpuControl&, const FpuControl&) = default;
};

inline constexpr FpuControl kModelFpuControl{0x037F, 0x1F80};

FpuControl currentFpuControl();
void setFpuControl(FpuControl control);

// Sets kModelFpuControl and reads it back; false when the unit does not keep
// it, so that the run cannot reproduce its reports.
bool establishModelFpuControl();

}  // namespace gw
