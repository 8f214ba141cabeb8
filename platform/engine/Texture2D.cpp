/*
 * Decodes PNG or JPEG bytes into a tightly packed RGBA buffer, choosing the decoder by the leading
 * signature bytes. Both decoders read the header first, hold the sides against the limit and only
 * then allocate pixels. libpng reports trouble through failed calls, while libjpeg leaves by a
 * long jump that is turned back into a return value. Either way the caller gets null and a reason.
 */
#include "platform/engine/Texture2D.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace Engine {

namespace {

// Takes long long so that the unsigned sizes of both libraries arrive without wrapping to a
// negative number.
bool SideOk(long long w, long long h, std::string& error) {
    if (w <= 0 || h <= 0) {
        error = "image has no pixels";
        return false;
    }
    if (w > Texture2D::kMaxSide || h > Texture2D::kMaxSide) {
        error = "image larger than " + std::to_string(Texture2D::kMaxSide) + " pixels a side";
        return false;
    }
    return true;
}

std::unique_ptr<Texture2D> DecodePng(std::string name, std::span<const std::uint8_t> bytes, std::string& error) {
    png_image image;
    // The simplified libpng API needs the struct zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("bad PNG: ") + image.message;
        return nullptr;
    }
    // Checked while only the header has been read. At the limit the buffer is 8192 * 8192 * 4
    // bytes, or 256 MiB.
    if (!SideOk(image.width, image.height, error)) {
        png_image_free(&image);
        return nullptr;
    }
    // Must be set before PNG_IMAGE_SIZE, which computes the buffer size from it; libpng converts
    // grey, palette and 16-bit images to this form.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = std::string("bad PNG: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    png_image_free(&image);
    return std::make_unique<Texture2D>(std::move(name), w, h, std::move(rgba));
}

struct JpegError {
    // Must stay the first member: JpegFail casts the pointer to mgr back to the whole struct.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that an error handler does not return, and its default one ends the process.
// The text is formatted before the jump, while info is still intact.
void JpegFail(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, err->message);
    std::longjmp(err->jump, 1);
}

// Drops warnings and trace output, so a file with damage libjpeg can recover from still decodes.
void JpegQuiet(j_common_ptr, int) {}

// Kept free of C++ objects with destructors: longjmp skips them.
bool DecodeJpegInto(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& rgba, int& w, int& h,
                    char* message) {
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.emit_message = JpegQuiet;
    err.message[0] = 0;
    // Set before the decoder is created, so later libjpeg errors land here. The pixel vector
    // belongs to the caller and is not lost by the jump.
    if (setjmp(err.jump)) {
        std::strncpy(message, err.message, JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > Texture2D::kMaxSide ||
        info.image_height > Texture2D::kMaxSide) {
        w = static_cast<int>(info.image_width);
        h = static_cast<int>(info.image_height);
        jpeg_destroy_decompress(&info);
        return true; // the caller reports the size
    }
    // Takes effect only between reading the header and starting decompression. This libjpeg-turbo
    // format writes four bytes a pixel with alpha 255, so rows go straight into the final buffer.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    w = static_cast<int>(info.output_width);
    h = static_cast<int>(info.output_height);
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    while (info.output_scanline < info.output_height) {
        // The library advances output_scanline itself, so the row address is derived anew each
        // time: in an image 100 pixels wide, row 3 starts at byte 1200.
        JSAMPROW row = rgba.data() + static_cast<std::size_t>(info.output_scanline) * static_cast<std::size_t>(w) * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::unique_ptr<Texture2D> DecodeJpeg(std::string name, std::span<const std::uint8_t> bytes, std::string& error) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    char message[JMSG_LENGTH_MAX] = {};
    if (!DecodeJpegInto(bytes, rgba, w, h, message)) {
        error = std::string("bad JPEG: ") + message;
        return nullptr;
    }
    if (!SideOk(w, h, error))
        return nullptr;
    return std::make_unique<Texture2D>(std::move(name), w, h, std::move(rgba));
}

} // namespace

Texture2D::Texture2D(std::string name_, int width, int height, std::vector<std::uint8_t> rgba)
    : Asset(std::move(name_)), width_(width), height_(height), rgba_(std::move(rgba)) {}

std::unique_ptr<Texture2D> Texture2D::Decode(std::string name, std::span<const std::uint8_t> bytes,
                                             std::string& error) {
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0)
        return DecodePng(std::move(name), bytes, error);
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return DecodeJpeg(std::move(name), bytes, error);
    error = "not a PNG or JPEG image";
    return nullptr;
}

} // namespace Engine
