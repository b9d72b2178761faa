#include "platform/audio/mixer_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"

namespace platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency at 44.1 kHz
constexpr int kFirstChannelCount = 16;

// SDL_mixer reports a finished channel on its audio thread (or inside Mix_HaltChannel on
// ours). The callback only writes the channel here; the main thread drains it once a frame.
std::mutex mailboxMutex;
std::vector<int> mailbox;

void OnChannelFinished(int channel) {
  std::lock_guard lock(mailboxMutex);
  mailbox.push_back(channel);
}

// The mixer is one per process, and so is its finished callback.
bool mixerInUse = false;
uint64_t lastSerial = 0;

// A clip in the device's format. Channels hold a reference while they play it, so a clip
// dropped by the game mid-sound never frees bytes the audio thread is reading.
struct ChunkData {
  std::vector<Uint8> bytes;
  Mix_Chunk chunk{};
};

bool TryOpenDevice(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) < 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

struct MixerAudioOutput::State {
  struct Channel {
    // Between a start and the mixer's finished report the channel is not reused, so a late
    // report can never end the next voice on the same channel.
    bool reserved = false;
    // Still wanted by the audio system; a stopped voice's report is dropped.
    bool owned = false;
    std::shared_ptr<ChunkData> chunk;
  };

  uint64_t serial = 0;
  int frequency = kFrequency;
  Uint16 format = MIX_DEFAULT_FORMAT;
  int channelCount = 2;
  std::string driver;
  std::vector<Channel> channels;

  std::shared_ptr<ChunkData> Convert(const AudioClip& clip) const {
    auto data = std::make_shared<ChunkData>();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.channels()), clip.frequency(),
                          format, static_cast<Uint8>(channelCount), frequency) < 0) {
      Log::Error("Cannot convert sound '{}' for the device: {}", clip.name(), SDL_GetError());
      return nullptr;
    }
    const size_t length = clip.samples().size() * sizeof(float);
    data->bytes.resize(length * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    if (length > 0) std::memcpy(data->bytes.data(), clip.samples().data(), length);
    cvt.buf = data->bytes.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && length > 0 && SDL_ConvertAudio(&cvt) < 0) {
      Log::Error("Cannot convert sound '{}' for the device: {}", clip.name(), SDL_GetError());
      return nullptr;
    }
    data->bytes.resize(cvt.needed && length > 0 ? static_cast<size_t>(cvt.len_cvt) : length);
    data->chunk.allocated = 0;  // the bytes belong to ChunkData, not to the mixer
    data->chunk.abuf = data->bytes.data();
    data->chunk.alen = static_cast<Uint32>(data->bytes.size());
    data->chunk.volume = MIX_MAX_VOLUME;
    return data;
  }

  std::shared_ptr<ChunkData> ChunkFor(const AudioClip& clip) const {
    if (clip.backendSerial != serial || !clip.backendData) {
      clip.backendData = Convert(clip);
      clip.backendSerial = serial;
    }
    return std::static_pointer_cast<ChunkData>(clip.backendData);
  }

  int FreeChannel() {
    for (size_t i = 0; i < channels.size(); ++i)
      if (!channels[i].reserved) return static_cast<int>(i);
    // Every channel is busy or waiting for its report: double the mixer's channels.
    const int first = static_cast<int>(channels.size());
    channels.resize(channels.size() * 2);
    Mix_AllocateChannels(static_cast<int>(channels.size()));
    return first;
  }

  Channel* Find(int voice) {
    const int channel = voice - 1;
    if (channel < 0 || channel >= static_cast<int>(channels.size())) return nullptr;
    Channel& c = channels[static_cast<size_t>(channel)];
    return c.owned ? &c : nullptr;
  }
};

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open() {
  if (mixerInUse) {
    Log::Error("The sound mixer is already open for another audio system");
    return nullptr;
  }
  std::string error;
  if (!TryOpenDevice(error)) {
    Log::Warning("No sound device ({}); playing on the dummy audio driver", error);
    // Override SDL_AUDIODRIVER from the environment too, for this one start.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = TryOpenDevice(error);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
      Log::Error("Cannot open the dummy audio driver either: {}", error);
      return nullptr;
    }
  }
  auto state = std::make_unique<State>();
  state->serial = ++lastSerial;
  int channelCount = 0;
  Mix_QuerySpec(&state->frequency, &state->format, &channelCount);
  state->channelCount = channelCount;
  const char* driver = SDL_GetCurrentAudioDriver();
  state->driver = driver ? driver : "unknown";
  state->channels.resize(static_cast<size_t>(Mix_AllocateChannels(kFirstChannelCount)));
  {
    std::lock_guard lock(mailboxMutex);
    mailbox.clear();
  }
  Mix_ChannelFinished(&OnChannelFinished);
  mixerInUse = true;
  Log::Info("Sound on the '{}' driver, {} Hz, {} channels", state->driver, state->frequency,
            state->channelCount);
  return std::unique_ptr<MixerAudioOutput>(new MixerAudioOutput(std::move(state)));
}

MixerAudioOutput::MixerAudioOutput(std::unique_ptr<State> state) : state_(std::move(state)) {}

MixerAudioOutput::~MixerAudioOutput() {
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::lock_guard lock(mailboxMutex);
  mailbox.clear();
  mixerInUse = false;
}

std::string MixerAudioOutput::driver() const {
  return state_->driver;
}

int MixerAudioOutput::Start(const AudioClip& clip, bool loop, float volume) {
  std::shared_ptr<ChunkData> chunk = state_->ChunkFor(clip);
  if (!chunk) return 0;
  const int channel = state_->FreeChannel();
  State::Channel& slot = state_->channels[static_cast<size_t>(channel)];
  if (chunk->chunk.alen == 0) {
    // An empty clip: the mixer has nothing to play, so report its end ourselves.
    OnChannelFinished(channel);
  } else {
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, &chunk->chunk, loop ? -1 : 0) < 0) {
      Log::Error("Cannot play sound '{}': {}", clip.name(), Mix_GetError());
      return 0;
    }
  }
  slot = {.reserved = true, .owned = true, .chunk = std::move(chunk)};
  return channel + 1;
}

void MixerAudioOutput::Stop(int voice) {
  if (State::Channel* c = state_->Find(voice)) {
    c->owned = false;  // its report still comes, and frees the channel
    Mix_HaltChannel(voice - 1);
  }
}

void MixerAudioOutput::Pause(int voice) {
  if (state_->Find(voice)) Mix_Pause(voice - 1);
}

void MixerAudioOutput::Resume(int voice) {
  if (state_->Find(voice)) Mix_Resume(voice - 1);
}

void MixerAudioOutput::SetVolume(int voice, float volume) {
  if (state_->Find(voice))
    Mix_Volume(voice - 1,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

float MixerAudioOutput::Volume(int voice) const {
  if (!state_->Find(voice)) return 0;
  return static_cast<float>(Mix_Volume(voice - 1, -1)) / MIX_MAX_VOLUME;
}

void MixerAudioOutput::Update(double /*realSeconds*/, std::vector<int>& finished) {
  std::vector<int> reports;
  {
    std::lock_guard lock(mailboxMutex);
    reports.swap(mailbox);
  }
  for (int channel : reports) {
    if (channel < 0 || channel >= static_cast<int>(state_->channels.size())) continue;
    State::Channel& slot = state_->channels[static_cast<size_t>(channel)];
    if (!slot.reserved) continue;
    if (slot.owned) finished.push_back(channel + 1);
    slot = {};
  }
}

}  // namespace platform
