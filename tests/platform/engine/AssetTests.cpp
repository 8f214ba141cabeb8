/*
 * Checks that Engine::Texture2D and Engine::AudioClip decode real PNG, JPEG, WAV and Ogg files,
 * and that Engine::Asset tracks the lifetime of what it adopts. The helpers encode known pixels or
 * samples with the usual libraries into the fixture's temporary folder; ReadFile brings the bytes
 * back for Decode, intact or deliberately damaged. Decode returns null and fills an error string
 * on bad input. The last test uses the registry's live count, shared by all assets, to follow
 * objects through release.
 */
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>

#include <jpeglib.h>
#include <png.h>
#include <sndfile.h>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/platform/engine/PngFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Encoders for the fixtures: real files written to the temporary folder and read back.
Bytes ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WritePng(const std::filesystem::path& p, int w, int h, const Bytes& rgba) {
    png_image image = EngineTest::RgbaPng(w, h);
    // A row stride of 0 tells libpng that rows are tightly packed, so rgba must hold w * h * 4
    // bytes.
    ASSERT_TRUE(png_image_write_to_file(&image, p.c_str(), 0, rgba.data(), 0, nullptr)) << image.message;
}

void WriteJpeg(const std::filesystem::path& p, int w, int h, std::uint8_t grey) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    FILE* f = std::fopen(p.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    jpeg_stdio_dest(&info, f);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before; the quality is set
    // after, or the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(w) * 3, grey);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. The same grey row serves
    // for the whole image.
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    // Flushes the remaining data to the file, so it has to come before fclose.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(f);
}

void WriteSound(const std::filesystem::path& p, int format, int channels, int rate, const std::vector<float>& data) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* f = sf_open(p.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    // sf_writef_float counts frames, not floats: 8820 interleaved stereo values are 4410 frames.
    sf_writef_float(f, data.data(), static_cast<sf_count_t>(data.size()) / channels);
    sf_close(f);
}

class Assets : public EngineTest::EngineTest {};

TEST_F(Assets, PngAndJpegDecodeToRgba) {
    // Six pixels of four bytes each. Several alphas are below 255, so the exact comparison also
    // shows that colours aren't multiplied by alpha.
    const Bytes rgba = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,   255, 0,
                        10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
    WritePng(temp.path() / "a.png", 3, 2, rgba);
    std::string error;
    auto png = Engine::Texture2D::Decode("a", ReadFile(temp.path() / "a.png"), error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width(), 3);
    EXPECT_EQ(png->height(), 2);
    EXPECT_EQ(png->pixels(), rgba);
    EXPECT_EQ(png->name, "a");

    WriteJpeg(temp.path() / "b.jpg", 16, 8, 200);
    auto jpg = Engine::Texture2D::Decode("b", ReadFile(temp.path() / "b.jpg"), error);
    ASSERT_TRUE(jpg) << error;
    EXPECT_EQ(jpg->width(), 16);
    EXPECT_EQ(jpg->height(), 8);
    ASSERT_EQ(jpg->pixels().size(), 16u * 8u * 4u);
    // JPEG is lossy, hence the tolerance. It has no alpha, so the decoder fills in 255.
    EXPECT_NEAR(jpg->pixels()[0], 200, 2);
    EXPECT_EQ(jpg->pixels()[3], 255);
}

TEST_F(Assets, BadImagesAreNoneWithAMessage) {
    // One pixel past the limit, on the width here and on the height for the JPEG, so both sides
    // get checked.
    WritePng(temp.path() / "wide.png", Engine::Texture2D::kMaxSide + 1, 1,
             Bytes(static_cast<std::size_t>(Engine::Texture2D::kMaxSide + 1) * 4, 7));
    WriteJpeg(temp.path() / "tall.jpg", 1, Engine::Texture2D::kMaxSide + 1, 9);
    WritePng(temp.path() / "ok.png", 2, 2, Bytes(16, 1));
    WriteJpeg(temp.path() / "ok.jpg", 8, 8, 1);
    Bytes truncatedPng = ReadFile(temp.path() / "ok.png");
    truncatedPng.resize(truncatedPng.size() / 2);
    Bytes truncatedJpg = ReadFile(temp.path() / "ok.jpg");
    // Twenty bytes hold the start marker (2) and the JFIF segment (18), enough to be recognised as
    // a JPEG but without any image data.
    truncatedJpg.resize(20);
    Bytes flippedPng = ReadFile(temp.path() / "ok.png");
    // The file ends with a 12-byte IEND chunk after the 4-byte CRC of the image data, so 20 from
    // the end is four bytes before that CRC.
    flippedPng[flippedPng.size() - 20] ^= 0xff; // inside the image data: its CRC no longer matches

    const struct {
        const char* what;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "not a PNG or JPEG"},
        {"text", {'h', 'i', '!', '!', '!', '!', '!', '!', '!'}, "not a PNG or JPEG"},
        {"wide png", ReadFile(temp.path() / "wide.png"), "larger than 8192"},
        {"tall jpeg", ReadFile(temp.path() / "tall.jpg"), "larger than 8192"},
        {"truncated png", truncatedPng, "bad PNG"},
        {"flipped png", flippedPng, "bad PNG"},
        {"truncated jpeg", truncatedJpg, "bad JPEG"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Engine::Texture2D::Decode("x", c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(Assets, WavAndOggDecodeToSamples) {
    std::vector<float> stereo;
    for (int i = 0; i < 4410; ++i) {
        stereo.push_back(0.5f);
        stereo.push_back(-0.25f);
    }
    WriteSound(temp.path() / "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, stereo);
    std::string error;
    auto wav = Engine::AudioClip::Decode("a", ReadFile(temp.path() / "a.wav"), error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->channels(), 2);
    EXPECT_EQ(wav->frequency(), 44100);
    EXPECT_EQ(wav->samples(), 4410);
    // 4410 frames at 44100 per second last 0.1 s; samples() counts frames per channel, not single
    // values.
    EXPECT_FLOAT_EQ(wav->length(), 0.1f);
    // A 16-bit step is 1/32768, about 0.00003, well inside the tolerance.
    EXPECT_NEAR(wav->data()[0], 0.5f, 1e-4f);
    EXPECT_NEAR(wav->data()[1], -0.25f, 1e-4f);

    std::vector<float> mono(8000, 0.0f);
    WriteSound(temp.path() / "b.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 8000, mono);
    auto ogg = Engine::AudioClip::Decode("b", ReadFile(temp.path() / "b.ogg"), error);
    ASSERT_TRUE(ogg) << error;
    EXPECT_EQ(ogg->channels(), 1);
    EXPECT_EQ(ogg->frequency(), 8000);
    EXPECT_EQ(ogg->samples(), 8000);

    Bytes truncated = ReadFile(temp.path() / "a.wav");
    // Cuts the file inside its fmt chunk, whose body runs from byte 20 to 36, before any samples.
    truncated.resize(30);
    for (const Bytes& bad : {Bytes{}, Bytes{'R', 'I', 'F', 'F'}, truncated}) {
        // Cleared so that a message from the previous input can't satisfy the check.
        error.clear();
        EXPECT_FALSE(Engine::AudioClip::Decode("x", bad, error));
        EXPECT_NE(error.find("bad audio"), std::string::npos) << error;
    }
}

TEST_F(Assets, ReleasedAssetsReadAsNoneEverywhere) {
    auto* tex = Engine::Asset::Adopt(std::make_unique<Engine::Texture2D>("sheet", 4, 4, Bytes(64, 0)));
    auto* sprite = Engine::Asset::Adopt(
        std::make_unique<Engine::Sprite>("s", tex, Engine::RectInt{0, 0, 2, 2}, Engine::float2{0.5f, 0.5f}));
    Engine::Ref<Engine::Sprite> spriteRef(sprite);
    EXPECT_EQ(Engine::Asset::LiveCount(), 2);
    EXPECT_EQ(sprite->texture.Get(), tex);

    Engine::Object::Destroy(tex); // no frame needed: an asset goes at once
    // The sprite outlives its texture, and its Ref turns to none instead of dangling.
    EXPECT_FALSE(sprite->texture);
    EXPECT_EQ(Engine::Asset::LiveCount(), 1);
    // The object behind this pointer is already freed, so Release can't read through it to find
    // that out.
    Engine::Asset::Release(tex); // already gone: ignored
    Engine::Asset::Release(nullptr);

    Engine::Object::DestroyImmediate(sprite);
    EXPECT_FALSE(spriteRef);
    EXPECT_EQ(Engine::Asset::LiveCount(), 0);

    // The returned pointer is dropped on purpose: the registry owns the texture, and Reset alone
    // must free it.
    Engine::Asset::Adopt(std::make_unique<Engine::Texture2D>("t", 1, 1, Bytes(4, 0)));
    Engine::Runtime::Reset();
    EXPECT_EQ(Engine::Asset::LiveCount(), 0);
}

} // namespace
