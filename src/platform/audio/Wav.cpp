/*
 * Converts WAV bytes to float clips and clips back to WAV bytes. DecodeWav walks the chunks once,
 * noting the format fields and where the samples lie, and checks them only after the walk, so the
 * format and data chunks may come in either order. DecodeSample then turns each stored sample into
 * a float. LoadWav and SaveWav add the file access around decoding and encoding, and a decoding
 * failure travels back as a WavResult with a null clip and a message.
 */
#include "platform/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace eng {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Longest clip accepted: one hour of 8-channel 192 kHz audio is far beyond anything shipped;
// the limit only keeps a corrupt header from asking for gigabytes.
constexpr uint64_t kMaxSamples = 256ull * 1024 * 1024;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  // Each byte is widened before its shift: p[3] would otherwise be promoted to int, and a value of
  // 0x80 or more shifted by 24 would reach the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

WavResult Fail(std::string message) {
  WavResult r;
  r.error = std::move(message);
  return r;
}

// Relies on DecodeWav having checked the format and bit depth: a float that is not 32 bits is read
// as 64, and the default case takes PCM as 32 bits. Integer samples land in [-1, 1); float samples
// keep their stored range.
float DecodeSample(const uint8_t* p, uint16_t format, uint16_t bits) {
  if (format == kFormatFloat) {
    if (bits == 32) {
      uint32_t u = U32(p);
      float f;
      std::memcpy(&f, &u, sizeof f);
      // A NaN or infinity becomes silence, so it cannot spread through later arithmetic on the
      // samples.
      return std::isfinite(f) ? f : 0.0f;
    }
    uint64_t u = static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32);
    double d;
    std::memcpy(&d, &u, sizeof d);
    return std::isfinite(d) ? static_cast<float>(d) : 0.0f;
  }
  switch (bits) {
    // 8-bit PCM is unsigned with silence at 128: 0 gives -1 and 255 gives 127/128.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
    case 24: {
      // The three bytes go into the top of the word so that their sign bit lands in bit 31; the
      // shift back down then extends it. Bytes FF FF FF become 0xFFFFFF00, then -1.
      int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                       static_cast<uint32_t>(p[2]) << 24) >>
                  8;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
  }
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

WavResult DecodeWav(const uint8_t* data, size_t size, const std::string& clipName) {
  // The size test comes first, so the two tag comparisons never read past a short buffer.
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return Fail("not a RIFF/WAVE file");

  bool haveFormat = false;
  uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  uint32_t rate = 0;
  const uint8_t* samples = nullptr;
  size_t sampleBytes = 0;

  size_t pos = 12;
  // pos never exceeds size here, and a whole 8-byte chunk header must fit, so the subtraction that
  // gives the available bytes cannot wrap.
  while (pos + 8 <= size) {
    const uint8_t* chunk = data + pos;
    const uint32_t chunkSize = U32(chunk + 4);
    const size_t bodyStart = pos + 8;
    // A data chunk that claims more than the file holds is read up to the end of the file
    // (recorders that were cut off leave such files); other chunks must be whole.
    const size_t available = size - bodyStart;
    const size_t body = std::min<size_t>(chunkSize, available);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16 || chunkSize > available) return Fail("truncated format chunk");
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = U32(chunk + 12);
      blockAlign = U16(chunk + 20);
      bits = U16(chunk + 22);
      if (format == kFormatExtensible) {
        if (chunkSize < 40) return Fail("truncated extensible format chunk");
        // The sub-format follows 16 basic bytes, a 2-byte extension size, 2 bytes of valid bits
        // and a 4-byte channel mask, hence offset 24 in the body.
        format = U16(chunk + 8 + 24);  // the first two bytes of the sub-format GUID
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      samples = data + bodyStart;
      sampleBytes = body;
    }
    // Chunks are padded to an even size.
    const uint64_t next = static_cast<uint64_t>(bodyStart) + chunkSize + (chunkSize & 1u);
    // The sum is 64 bits wide so that a huge chunk size cannot wrap and send the walk backwards. A
    // body at 44 with size 5 puts the next chunk at 50, pad byte included. A cut-off data chunk
    // stops the walk here, after its samples were noted.
    if (next > size) break;
    pos = static_cast<size_t>(next);
  }

  if (!haveFormat) return Fail("no format chunk");
  if (samples == nullptr) return Fail("no data chunk");
  if (format != kFormatPcm && format != kFormatFloat)
    return Fail("unsupported sample format " + std::to_string(format));
  const bool bitsOk =
      format == kFormatPcm ? (bits == 8 || bits == 16 || bits == 24 || bits == 32) : (bits == 32 || bits == 64);
  if (!bitsOk) return Fail("unsupported bits per sample " + std::to_string(bits));
  if (channels < 1 || channels > 8) return Fail("unsupported channel count " + std::to_string(channels));
  if (rate < 1000 || rate > 384000) return Fail("unsupported sample rate " + std::to_string(rate));
  const size_t bytesPerSample = bits / 8u;
  // Samples must be tightly packed, as the decoding loop steps by bytesPerSample: 16-bit stereo
  // needs 4. With the checks above this also makes blockAlign nonzero for the division below.
  if (blockAlign != bytesPerSample * channels) return Fail("inconsistent block alignment");

  // An incomplete last frame is dropped: 10 bytes at 4 per frame give 2 frames.
  const size_t frames = sampleBytes / blockAlign;
  // Checked before the buffer is allocated.
  if (static_cast<uint64_t>(frames) * channels > kMaxSamples) return Fail("clip too long");
  std::vector<float> out(frames * channels);
  for (size_t i = 0; i < out.size(); ++i) out[i] = DecodeSample(samples + i * bytesPerSample, format, bits);

  WavResult r;
  r.clip = std::make_shared<AudioClip>(clipName, std::move(out), channels, static_cast<int>(rate));
  return r;
}

WavResult DecodeWav(const std::vector<uint8_t>& bytes, const std::string& clipName) {
  return DecodeWav(bytes.data(), bytes.size(), clipName);
}

WavResult LoadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail("cannot read " + path);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  // Only the last extension goes: "horn.loop.wav" becomes "horn.loop". A name whose only dot comes
  // first, such as ".wav", is kept whole.
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  WavResult r = DecodeWav(bytes, name);
  if (!r) r.error = path + ": " + r.error;
  return r;
}

std::vector<uint8_t> EncodeWav(const AudioClip& clip, bool floatSamples) {
  const uint16_t channels = static_cast<uint16_t>(clip.Channels());
  const uint16_t bits = floatSamples ? 32 : 16;
  const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
  const uint32_t dataSize = static_cast<uint32_t>(clip.Samples().size() * (bits / 8));
  std::vector<uint8_t> out;
  // 44 is the 12-byte RIFF header, the 24-byte format chunk and the 8-byte data chunk header.
  out.reserve(44 + dataSize);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, so it is 8 less than the 44 header bytes
  // plus the data.
  Put32(out, 36 + dataSize);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, floatSamples ? kFormatFloat : kFormatPcm);
  Put16(out, channels);
  Put32(out, static_cast<uint32_t>(clip.Frequency()));
  Put32(out, static_cast<uint32_t>(clip.Frequency()) * blockAlign);
  Put16(out, blockAlign);
  Put16(out, bits);
  PutTag(out, "data");
  Put32(out, dataSize);
  for (float s : clip.Samples()) {
    const float c = std::clamp(s, -1.0f, 1.0f);
    if (floatSamples) {
      uint32_t u;
      std::memcpy(&u, &c, sizeof u);
      Put32(out, u);
    } else {
      // Scaling by 32767 rather than 32768 keeps +1 within int16_t. Decoding divides by 32768, so
      // a full-scale sample comes back as about 0.99997.
      const long v = std::lround(c * 32767.0f);
      Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
  }
  return out;
}

bool SaveWav(const AudioClip& clip, const std::string& path, bool floatSamples) {
  const std::vector<uint8_t> bytes = EncodeWav(clip, floatSamples);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace eng
