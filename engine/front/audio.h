// Background music through SDL2_mixer: one looping track, start and stop.
// Without an audio device the game runs silent and says so once.
#pragma once

#include <string>

typedef struct _Mix_Music Mix_Music;

namespace engine {

class MusicPlayer {
 public:
  MusicPlayer();
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Whether a device opened; false means every call below is silent.
  bool hasDevice() const { return open_; }
  // Loads the file (once per path) and plays it looping; false when the file
  // cannot be read (logged) or there is no device.
  bool PlayLooping(const std::string& path);
  void Stop();
  bool playing() const { return playing_; }
  const std::string& currentPath() const { return path_; }

 private:
  bool open_ = false;
  bool playing_ = false;
  std::string path_;
  Mix_Music* music_ = nullptr;
};

}  // namespace engine
