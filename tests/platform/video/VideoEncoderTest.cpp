/*
 * Encodes short clips into a temporary folder and checks the files from outside, by their
 * existence, size and first bytes, without decoding them. Each test gets a fresh folder, which is
 * deleted with its contents afterwards. The encoder is used in a fixed order: Open, AddFrame for
 * each picture, then Close, after which it takes no more frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/video/VideoEncoder.h"

namespace eng {
namespace {

struct VideoTest : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string;
    // afterwards it holds the folder's real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "tt-video-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  static std::vector<uint8_t> Frame(int w, int h, int i) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (size_t p = 0; p < rgba.size(); p += 4) {
      // Red changes with the frame number and green with the column, so neither the clip nor a
      // single picture is uniform. At i = 19 red is 152, still within a byte.
      rgba[p] = static_cast<uint8_t>(i * 8);
      rgba[p + 1] = static_cast<uint8_t>(p / 4 % static_cast<size_t>(w));
      rgba[p + 2] = 128;
      rgba[p + 3] = 255;
    }
    return rgba;
  }
  static std::string Head(const std::filesystem::path& p, size_t n) {
    std::ifstream f(p, std::ios::binary);
    // The string is n bytes long even if the file is shorter, the rest being zeros, so the substr
    // calls on it stay in range.
    std::string s(n, '\0');
    f.read(s.data(), static_cast<std::streamsize>(n));
    return s;
  }
};

TEST_F(VideoTest, WritesMp4AndWebmFiles) {
  for (const char* name : {"a.mp4", "a.webm"}) {
    const std::filesystem::path path = dir / name;
    std::string error;
    std::unique_ptr<VideoEncoder> v = VideoEncoder::Open(path.string(), 64, 48, 30, &error);
    ASSERT_TRUE(v) << error;
    for (int i = 0; i < 20; ++i) {
      const std::vector<uint8_t> f = Frame(64, 48, i);
      ASSERT_TRUE(v->AddFrame(f.data(), 64, 48)) << v->Error();
    }
    EXPECT_TRUE(v->Close()) << v->Error();
    EXPECT_EQ(v->Frames(), 20);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 500u);
    const std::string head = Head(path, 12);
    // An MP4 box begins with its four-byte size, so the type is read from bytes 4 to 7.
    if (std::string(name).ends_with(".mp4"))
      EXPECT_EQ(head.substr(4, 4), "ftyp") << "an MP4 starts with its file-type box";
    else EXPECT_EQ(head.substr(0, 4), std::string("\x1A\x45\xDF\xA3", 4)) << "a WebM starts with the EBML header";
  }
}

TEST_F(VideoTest, RefusesWhatItCannotWrite) {
  struct Case {
    std::string file;
    int w, h, fps;
    const char* why;
  };
  // Each case breaks one rule and names a piece of the message expected for it.
  const std::vector<Case> cases = {
      {"a.avi", 64, 48, 30, ".mp4 or .webm"},
      {"a.mp4", 63, 48, 30, "even"},
      {"a.mp4", 64, 48, 0, "frame rate"},
      {"missing-folder/a.mp4", 64, 48, 30, "cannot write"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(VideoEncoder::Open((dir / c.file).string(), c.w, c.h, c.fps, &error)) << c.file;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  std::string error;
  std::unique_ptr<VideoEncoder> v = VideoEncoder::Open((dir / "b.mp4").string(), 64, 48, 30, &error);
  ASSERT_TRUE(v) << error;
  const std::vector<uint8_t> f = Frame(32, 48, 0);
  EXPECT_FALSE(v->AddFrame(f.data(), 32, 48)) << "a frame of another size";
  EXPECT_NE(v->Error().find("32 x 48"), std::string::npos);
  // A refused frame does not spoil the encoder: it still closes with success.
  EXPECT_TRUE(v->Close());
  EXPECT_FALSE(v->AddFrame(f.data(), 64, 48)) << "closed";
}

}  // namespace
}  // namespace eng
