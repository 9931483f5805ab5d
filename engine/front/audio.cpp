/*
 * Keeps one music track loaded and loops it through SDL_mixer; the constructor's open_ flag
 * decides whether later calls touch the mixer at all.
 */
#include "engine/front/audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/front/web.h"

namespace engine {

MusicPlayer::MusicPlayer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn("no audio device ({}): running silent", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    Log::Warn("no audio device ({}): running silent", Mix_GetError());
    // Undoes the init above, since the destructor returns early while open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
}

MusicPlayer::~MusicPlayer() {
  if (!open_) return;
  Mix_HaltMusic();
  // The track must be freed while the mixer is still open.
  if (music_) Mix_FreeMusic(music_);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MusicPlayer::PlayLooping(const std::string& path) {
  if (!open_) return false;
  // The same path again skips the load and starts the track over.
  if (!music_ || path != path_) {
    if (music_) {
      Mix_HaltMusic();
      Mix_FreeMusic(music_);
      music_ = nullptr;
    }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) FetchStreamingFile(path);
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
      Log::Error("cannot load music {}: {}", path, Mix_GetError());
      // With no path and no music kept, the next call tries the load again.
      path_.clear();
      playing_ = false;
      return false;
    }
    path_ = path;
  }
  if (Mix_PlayMusic(music_, -1) != 0) {
    Log::Error("cannot play music {}: {}", path, Mix_GetError());
    playing_ = false;
    return false;
  }
  playing_ = true;
  return true;
}

void MusicPlayer::Stop() {
  if (open_) Mix_HaltMusic();
  playing_ = false;
}

}  // namespace engine
