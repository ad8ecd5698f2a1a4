#pragma once
// The OpenAL Soft backend: one AL source per playing voice, one AL buffer per clip.
//
// Two ways to open it: on the default output device (the window build), or on a loopback device
// that mixes only when asked (render()), with no sound card and no clock, for tests.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace mf {

class OpenAlAudio : public AudioSystem {
 public:
  // nullptr, with the cause in `error`, when the device or its context does not open.
  static std::unique_ptr<OpenAlAudio> open_default(std::string* error = nullptr);
  static std::unique_ptr<OpenAlAudio> open_loopback(int sample_rate, std::string* error = nullptr);
  ~OpenAlAudio() override;

  std::string_view backend() const override { return "openal"; }
  std::string device_name() const;

  // Loopback only: mixes `frames` stereo frames, interleaved left, right (empty otherwise).
  std::vector<float> render(int frames);

  struct Device;

 protected:
  void backend_start(const VoiceInfo& voice) override;
  void backend_change(const VoiceInfo& voice) override;
  void backend_stop(VoiceId voice) override;
  void backend_listener(Vec3 position, Quat rotation) override;

 private:
  explicit OpenAlAudio(std::unique_ptr<Device> device);
  std::unique_ptr<Device> device_;
};

}  // namespace mf
