/*
 * Plays the audio system's voices through OpenAL. Starting a voice finds or uploads its clip's
 * buffer, takes a source from the pool and records it under the voice's id; changes and stops look
 * the source up by that id. Device holds the AL state, and calls that touch the context first make
 * it current. The two open functions differ in the device they open and share make_context for the
 * rest.
 */
#include "platform/backends/openal/openal_audio.h"
#include "platform/backends/devices/devices.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <map>

namespace mf {

namespace {

// Our world is left-handed (+z forward), OpenAL's right-handed (-z forward): mirror z so that
// +x stays the listener's right.
void al_vec(ALfloat out[3], Vec3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

// Extension entry points, looked up at run time by open_loopback; they stay null on a normal
// output device.
struct LoopbackApi {
  LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
  LPALCISRENDERFORMATSUPPORTEDSOFT supported = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
};

}  // namespace

// Owns the AL device, the context and the sources and buffers made in it. A source moves between
// free_sources and sources as voices start and stop.
struct OpenAlAudio::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LoopbackApi loopback;
  bool is_loopback = false;
  std::vector<ALuint> free_sources;
  std::map<VoiceId, ALuint> sources;
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint id = 0;
  };
  // Keyed by address for quick lookup. The weak pointer shows whether the clip at that address is
  // still the one uploaded, without keeping it alive.
  std::map<const AudioClip*, Buffer> buffers;
  Vec3 listener{0.0f};

  // The context is process-wide in OpenAL; make ours current before each use, in case a second
  // device (a test's loopback) exists beside it.
  void use() const { alcMakeContextCurrent(context); }

  // Returns the clip's cached buffer or uploads a new one, and 0 if the upload fails. Dead buffers
  // are dropped before a new one is made, which frees memory first.
  ALuint buffer_for(const ClipRef& clip) {
    auto it = buffers.find(clip.get());
    if (it != buffers.end() && it->second.clip.lock() == clip) return it->second.id;
    drop_dead_buffers();
    ALuint id = 0;
    alGenBuffers(1, &id);
    const std::vector<std::int16_t>& samples = clip->samples();  // a clip made on demand is made here
    alBufferData(id, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                 clip->sample_rate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &id);
      return 0;
    }
    buffers[clip.get()] = {clip, id};
    return id;
  }

  // A clip freed by the game may leave its buffer behind; a new clip can even reuse its address.
  void drop_dead_buffers() {
    for (auto it = buffers.begin(); it != buffers.end();) {
      // OpenAL refuses to delete a buffer that is attached to a source, so one still in use stays
      // for a later sweep.
      if (it->second.clip.expired() && !buffer_in_use(it->second.id)) {
        alDeleteBuffers(1, &it->second.id);
        it = buffers.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Asking the voices' sources is enough: backend_stop detaches the buffer before a source goes
  // back to the free list.
  bool buffer_in_use(ALuint buffer) const {
    for (auto& [voice, source] : sources) {
      ALint b = 0;
      alGetSourcei(source, AL_BUFFER, &b);
      if (static_cast<ALuint>(b) == buffer) return true;
    }
    return false;
  }

  // Reuses a stopped source before asking OpenAL for a new one. Returns 0 when no more can be had.
  ALuint take_source() {
    if (!free_sources.empty()) {
      ALuint s = free_sources.back();
      free_sources.pop_back();
      return s;
    }
    ALuint s = 0;
    // Clears any older error, so the check below reports on alGenSources alone.
    alGetError();
    alGenSources(1, &s);
    return alGetError() == AL_NO_ERROR ? s : 0;
  }

  void apply(ALuint s, const VoiceInfo& v) {
    const VoiceSettings& set = v.settings;
    // A blend between flat and placed: the sound sits that far along the way from the listener.
    const Vec3 place = listener + (set.position - listener) * set.spatial_blend;
    ALfloat p[3];
    al_vec(p, place);
    alSourcefv(s, AL_POSITION, p);
    alSourcef(s, AL_GAIN, std::min(v.gain, 1.0f));
    alSourcei(s, AL_LOOPING, set.loop ? AL_TRUE : AL_FALSE);
    // The floor keeps the reference distance above zero, since the distance model divides by a sum
    // built on it. At reference 2, a sound 8 units away plays at 2/8 of its gain.
    alSourcef(s, AL_REFERENCE_DISTANCE, std::max(set.min_distance, 1e-3f));
    // Keeps the clamping range valid when max_distance is set below min_distance.
    alSourcef(s, AL_MAX_DISTANCE, std::max(set.max_distance, set.min_distance));
    alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
  }

  // The order matters: sources go before the buffers they hold, the context is released before it
  // is destroyed, and the device closes last. Null checks let this also clean up a device whose
  // opening failed halfway.
  ~Device() {
    if (context) {
      use();
      for (auto& [voice, s] : sources) {
        alSourceStop(s);
        alDeleteSources(1, &s);
      }
      for (ALuint s : free_sources) alDeleteSources(1, &s);
      for (auto& [clip, b] : buffers) alDeleteBuffers(1, &b.id);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }
};

namespace {

// Takes ownership of the device. On failure the null return destroys it, and its destructor closes
// whatever was opened.
std::unique_ptr<OpenAlAudio::Device> make_context(std::unique_ptr<OpenAlAudio::Device> d, const ALCint* attributes,
                                                  std::string* error) {
  d->context = alcCreateContext(d->device, attributes);
  if (!d->context || !alcMakeContextCurrent(d->context)) {
    if (error) *error = "OpenAL context failed (ALC error " + std::to_string(alcGetError(d->device)) + ")";
    return nullptr;
  }
  // The distance model is context state, so it can only be set once the context is current.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return d;
}

}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::open_default(std::string* error) {
  auto d = std::make_unique<Device>();
  d->device = alcOpenDevice(nullptr);
  if (!d->device) {
    if (error) *error = "no OpenAL output device opened";
    return nullptr;
  }
  d = make_context(std::move(d), nullptr, error);
  if (!d) return nullptr;
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(d)));
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::open_loopback(int sample_rate, std::string* error) {
  auto d = std::make_unique<Device>();
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    if (error) *error = "OpenAL has no loopback device";
    return nullptr;
  }
  d->loopback.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  d->loopback.supported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  d->loopback.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  // A missing entry point is treated like a device that did not open.
  d->device = d->loopback.open ? d->loopback.open(nullptr) : nullptr;
  if (!d->device || !d->loopback.render ||
      !d->loopback.supported(d->device, sample_rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    if (error) *error = "OpenAL loopback device failed";
    return nullptr;
  }
  d->is_loopback = true;
  // Key and value pairs ended by 0. Stereo float must match the buffer that render allocates.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sample_rate, 0};
  d = make_context(std::move(d), attributes, error);
  if (!d) return nullptr;
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(d)));
}

OpenAlAudio::OpenAlAudio(std::unique_ptr<Device> device) : device_(std::move(device)) {}

OpenAlAudio::~OpenAlAudio() {
  // The tracker's voices end with the system; the device releases every source and buffer.
  device_.reset();
}

std::string OpenAlAudio::device_name() const {
  const ALCchar* name = alcGetString(device_->device, ALC_DEVICE_SPECIFIER);
  return name ? name : "";
}

std::vector<float> OpenAlAudio::render(int frames) {
  if (!device_->is_loopback || frames <= 0) return {};
  // Two floats per frame: 480 frames fill 960 values.
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  device_->use();
  device_->loopback.render(device_->device, out.data(), frames);
  return out;
}

void OpenAlAudio::backend_start(const VoiceInfo& voice) {
  Device& d = *device_;
  d.use();
  ALuint buffer = d.buffer_for(voice.settings.clip);
  // No source is taken when the buffer failed, so none is lost from the pool.
  ALuint s = buffer ? d.take_source() : 0;
  if (!s) return;  // out of sources or memory: this voice stays silent, the game goes on
  alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
  // apply sends world positions, so the source must not be relative to the listener.
  alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
  d.apply(s, voice);
  alSourcePlay(s);
  d.sources[voice.id] = s;
}

void OpenAlAudio::backend_change(const VoiceInfo& voice) {
  Device& d = *device_;
  auto it = d.sources.find(voice.id);
  // A voice that got no source in backend_start is not in the map, so changing it does nothing.
  if (it == d.sources.end()) return;
  d.use();
  d.apply(it->second, voice);
}

void OpenAlAudio::backend_stop(VoiceId voice) {
  Device& d = *device_;
  auto it = d.sources.find(voice);
  if (it == d.sources.end()) return;
  d.use();
  alSourceStop(it->second);
  // Detaching the buffer lets drop_dead_buffers delete it once its clip is gone.
  alSourcei(it->second, AL_BUFFER, 0);
  d.free_sources.push_back(it->second);
  d.sources.erase(it);
}

void OpenAlAudio::backend_listener(Vec3 position, Quat rotation) {
  Device& d = *device_;
  // Kept unmirrored, because apply blends in world space and mirrors z afterwards.
  d.listener = position;
  d.use();
  ALfloat p[3];
  al_vec(p, position);
  alListenerfv(AL_POSITION, p);
  // OpenAL expects six values, forward first and then up.
  ALfloat orientation[6];
  al_vec(orientation, rotation * kForward);
  al_vec(orientation + 3, rotation * kUp);
  alListenerfv(AL_ORIENTATION, orientation);
}

std::unique_ptr<AudioSystem> devices::open_audio(std::string* error) { return OpenAlAudio::open_default(error); }

}  // namespace mf
