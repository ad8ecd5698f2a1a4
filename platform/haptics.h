#pragma once
namespace mf {
class HapticsSystem {
 public:
  virtual ~HapticsSystem() = default;
};
}  // namespace mf
