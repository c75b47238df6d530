// The two design conditions every stability calculation is made for.
#pragma once

namespace gw {

enum class StabilityCase {
  Normal,   // 常時
  Seismic,  // 地震時
};

}  // namespace gw
