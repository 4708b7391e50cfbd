/*
 * Opens an SDL playback device and queues each mixed chunk on it. If either setup step fails,
 * device_ stays 0 and both Submit and the destructor do nothing. Submit measures the queue before
 * each push to limit delay and to put silence ahead of sound that starts on an empty queue.
 */
#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <vector>

#include "platform/core/Log.h"

namespace eng {

SdlAudioOutput::SdlAudioOutput(int sampleRate, const std::string& deviceName) : sampleRate_(sampleRate) {
  // Reference-counted by SDL: the window's own SDL_Init is unaffected.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = std::string("SDL audio: ") + SDL_GetError();
    Log::Warning(error_ + "; sound is off");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main thread
  SDL_AudioSpec have{};
  // The final 0 allows no format changes, so SDL converts where the hardware differs and samples
  // can be queued as rendered.
  device_ = SDL_OpenAudioDevice(deviceName.empty() ? nullptr : deviceName.c_str(), 0, &want, &have, 0);
  if (device_ == 0) {
    error_ = std::string("SDL audio device: ") + SDL_GetError();
    Log::Warning(error_ + "; sound is off");
    // Balances the init here because the destructor skips its cleanup when device_ is 0.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // SDL opens devices paused; this starts playback.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioOutput::Submit(const float* stereo, int frames) {
  if (device_ == 0 || frames <= 0) return;
  const Uint32 bytesPerFrame = 2 * sizeof(float);
  const Uint32 queued = SDL_GetQueuedAudioSize(device_);
  const Uint32 maxQueued = static_cast<Uint32>(kMaxQueueSeconds * static_cast<float>(sampleRate_)) * bytesPerFrame;
  if (queued > maxQueued) SDL_ClearQueuedAudio(device_);
  // queued still holds the size from before the clear, so an emptied queue gets the silent lead
  // too.
  if (queued == 0 || queued > maxQueued) {
    std::vector<float> silence(static_cast<size_t>(kRefillSeconds * static_cast<float>(sampleRate_)) * 2, 0.0f);
    SDL_QueueAudio(device_, silence.data(), static_cast<Uint32>(silence.size() * sizeof(float)));
  }
  SDL_QueueAudio(device_, stereo, static_cast<Uint32>(frames) * bytesPerFrame);
}

}  // namespace eng
