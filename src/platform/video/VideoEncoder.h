#pragma once
// Writes rendered frames into a video file a player can watch: H.264 in MP4 for a ".mp4" path,
// VP9 in WebM for ".webm" (libavcodec / libavformat). A tool of the runners (`--video FILE`),
// not a game feature: the game's own recording controls present recording as unsupported.
//
// Frames are RGBA8, rows top to bottom, all of the size given to Open (even width and height);
// each is shown for 1 / fps seconds. Close (or the destructor) writes the file's end; a file
// that was not closed is not a playable video.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class VideoEncoder {
 public:
  // nullptr with the reason (unknown extension, odd size, no encoder, file not writable).
  static std::unique_ptr<VideoEncoder> Open(const std::string& path, int width, int height, int fps,
                                            std::string* error);
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // False (with Error()) on a size other than the video's or an encoder failure.
  bool AddFrame(const uint8_t* rgba, int width, int height);
  // Flushes the encoder and writes the file's end; false when that fails. Safe to call twice.
  bool Close();

  int64_t Frames() const { return frames_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Error() const { return error_; }

 private:
  VideoEncoder() = default;
  struct State;
  bool Encode(bool flush);
  std::unique_ptr<State> state_;
  int width_ = 0;
  int height_ = 0;
  int64_t frames_ = 0;
  bool closed_ = false;
  std::string error_;
};

}  // namespace eng
