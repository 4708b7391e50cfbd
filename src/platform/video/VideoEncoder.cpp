/*
 * Turns RGBA frames into a compressed video file through the FFmpeg libraries. Open builds the
 * whole chain of container, encoder, stream, frame buffer and colour converter, and sets ready
 * only when every step has worked. AddFrame converts one picture and passes it to Encode, which
 * writes whatever packets the encoder has finished. Close drains the encoder, writes the trailer
 * and frees the State that owns all library objects.
 */
#include "platform/video/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cctype>

namespace eng {

struct VideoEncoder::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* sws = nullptr;
  bool headerWritten = false;
  bool ready = false;  // Open went to its end: frames may be encoded and the file finished

  // Also runs after an Open that stopped halfway, so any pointer may still be null; the library's
  // free calls accept that. The file handle is closed first because avformat_free_context does not
  // close it.
  ~State() {
    sws_freeContext(sws);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (format != nullptr) {
      if (format->pb != nullptr && !(format->oformat->flags & AVFMT_NOFILE)) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }
};

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Takes a copy so it can be lowered in place: "CLIP.MP4" matches ".mp4". The ending itself must be
// given in lower case.
bool EndsWith(std::string s, const std::string& ending) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s.size() >= ending.size() && s.compare(s.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

std::unique_ptr<VideoEncoder> VideoEncoder::Open(const std::string& path, int width, int height, int fps,
                                                 std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<VideoEncoder> {
    if (error != nullptr) *error = why;
    return nullptr;
  };
  // The libraries' own chatter (encoder settings, statistics) would fill the run's output.
  av_log_set_level(AV_LOG_ERROR);
  const bool mp4 = EndsWith(path, ".mp4");
  const bool webm = EndsWith(path, ".webm");
  if (!mp4 && !webm) return fail("the video file must end in .mp4 or .webm: " + path);
  // YUV 4:2:0 stores colour at half the width and half the height, so both sides must divide by
  // two.
  if (width <= 0 || height <= 0 || width % 2 != 0 || height % 2 != 0)
    return fail("the video size must be even: " + std::to_string(width) + " x " + std::to_string(height));
  if (fps <= 0 || fps > 240) return fail("frame rate out of range: " + std::to_string(fps));

  std::unique_ptr<VideoEncoder> v(new VideoEncoder());
  v->state_ = std::make_unique<State>();
  v->width_ = width;
  v->height_ = height;
  State& s = *v->state_;
  int r = avformat_alloc_output_context2(&s.format, nullptr, mp4 ? "mp4" : "webm", path.c_str());
  if (r < 0 || s.format == nullptr) return fail("no " + std::string(mp4 ? "MP4" : "WebM") + " writer: " + AvError(r));
  const AVCodec* codec = avcodec_find_encoder(mp4 ? AV_CODEC_ID_H264 : AV_CODEC_ID_VP9);
  if (codec == nullptr) return fail(std::string("no ") + (mp4 ? "H.264" : "VP9") + " encoder in this libavcodec");
  s.stream = avformat_new_stream(s.format, nullptr);
  s.codec = avcodec_alloc_context3(codec);
  if (s.stream == nullptr || s.codec == nullptr) return fail("out of memory");
  s.codec->width = width;
  s.codec->height = height;
  // One tick is one frame, which lets AddFrame use the frame count as the timestamp: at 30 fps,
  // frame 45 is shown at 1.5 s.
  s.codec->time_base = AVRational{1, fps};
  s.codec->framerate = AVRational{fps, 1};
  s.codec->pix_fmt = AV_PIX_FMT_YUV420P;
  // At most two seconds between key frames, 60 frames at 30 fps, which bounds how far a player
  // must decode after a seek.
  s.codec->gop_size = fps * 2;
  if (mp4) {
    av_opt_set(s.codec->priv_data, "preset", "veryfast", 0);
    av_opt_set(s.codec->priv_data, "crf", "23", 0);
  } else {
    av_opt_set(s.codec->priv_data, "deadline", "realtime", 0);
    av_opt_set(s.codec->priv_data, "cpu-used", "8", 0);
    av_opt_set(s.codec->priv_data, "crf", "32", 0);
    // For VP9 a zero bit rate makes crf a pure quality target instead of one capped by a rate.
    s.codec->bit_rate = 0;
  }
  // Must be set before avcodec_open2, as the encoder then puts its headers in the extradata that
  // is copied to the stream below.
  if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if ((r = avcodec_open2(s.codec, codec, nullptr)) < 0) return fail("cannot open the encoder: " + AvError(r));
  if ((r = avcodec_parameters_from_context(s.stream->codecpar, s.codec)) < 0) return fail(AvError(r));
  // Only a request: avformat_write_header may choose another time base, which is why Encode
  // rescales each packet.
  s.stream->time_base = s.codec->time_base;
  s.stream->avg_frame_rate = s.codec->framerate;
  if (!(s.format->oformat->flags & AVFMT_NOFILE)) {
    if ((r = avio_open(&s.format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
      return fail("cannot write " + path + ": " + AvError(r));
  }
  if ((r = avformat_write_header(s.format, nullptr)) < 0) return fail("cannot start " + path + ": " + AvError(r));
  s.headerWritten = true;
  s.frame = av_frame_alloc();
  s.packet = av_packet_alloc();
  if (s.frame == nullptr || s.packet == nullptr) return fail("out of memory");
  // av_frame_get_buffer reads these three fields to size the planes, so they come first.
  s.frame->format = AV_PIX_FMT_YUV420P;
  s.frame->width = width;
  s.frame->height = height;
  if ((r = av_frame_get_buffer(s.frame, 0)) < 0) return fail(AvError(r));
  s.sws = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr,
                         nullptr, nullptr);
  if (s.sws == nullptr) return fail("no RGBA to YUV converter");
  s.ready = true;
  return v;
}

VideoEncoder::~VideoEncoder() { Close(); }

bool VideoEncoder::AddFrame(const uint8_t* rgba, int width, int height) {
  if (closed_ || !state_ || !state_->ready) {
    error_ = "the video is closed";
    return false;
  }
  if (width != width_ || height != height_ || rgba == nullptr) {
    error_ = "frame of " + std::to_string(width) + " x " + std::to_string(height) + " in a video of " +
             std::to_string(width_) + " x " + std::to_string(height_);
    return false;
  }
  State& s = *state_;
  // The encoder may still hold the previous picture's buffer. This call gives the frame a new one
  // in that case, so the conversion does not overwrite a picture in use.
  if (const int r = av_frame_make_writable(s.frame); r < 0) {
    error_ = AvError(r);
    return false;
  }
  const uint8_t* src[1] = {rgba};
  // Rows must be packed without padding, four bytes a pixel: 5120 bytes for a width of 1280.
  const int stride[1] = {width * 4};
  sws_scale(s.sws, src, stride, 0, height, s.frame->data, s.frame->linesize);
  s.frame->pts = frames_;
  if (!Encode(false)) return false;
  // Counted only after success, so a failed frame does not use up a timestamp.
  ++frames_;
  return true;
}

// One frame in can give no packet or several, so the loop reads until the encoder asks for more
// input (EAGAIN). A null frame starts the drain, and the loop then ends at AVERROR_EOF.
bool VideoEncoder::Encode(bool flush) {
  State& s = *state_;
  int r = avcodec_send_frame(s.codec, flush ? nullptr : s.frame);
  if (r < 0) {
    error_ = "encoder: " + AvError(r);
    return false;
  }
  for (;;) {
    r = avcodec_receive_packet(s.codec, s.packet);
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
    if (r < 0) {
      error_ = "encoder: " + AvError(r);
      return false;
    }
    // With 30 fps and a stream time base of 1/1000, timestamp 45 becomes 1500.
    av_packet_rescale_ts(s.packet, s.codec->time_base, s.stream->time_base);
    s.packet->stream_index = s.stream->index;
    r = av_interleaved_write_frame(s.format, s.packet);
    av_packet_unref(s.packet);
    if (r < 0) {
      error_ = "write: " + AvError(r);
      return false;
    }
  }
}

bool VideoEncoder::Close() {
  // Later calls do no work and report whether any error has been recorded.
  if (closed_ || !state_) return error_.empty();
  closed_ = true;
  if (!state_->ready) {  // a half-opened encoder (Open failed): nothing to finish
    state_.reset();
    return false;
  }
  bool ok = Encode(true);
  // The trailer is attempted even when the flush failed, and either failure makes the result
  // false.
  if (state_->headerWritten) {
    if (const int r = av_write_trailer(state_->format); r < 0) {
      error_ = "cannot finish the file: " + AvError(r);
      ok = false;
    }
  }
  // Destroying the State closes the output file, so it must come after the trailer.
  state_.reset();
  return ok;
}

}  // namespace eng
