#pragma once
namespace mf {
class AudioSystem {
 public:
  virtual ~AudioSystem() = default;
  virtual void update() {}
};
// The silent backend used headless and when no device opens.
class NullAudio : public AudioSystem {};
}  // namespace mf
