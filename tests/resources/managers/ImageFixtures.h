/*
 * Makes encoded images as byte strings: PngText copies the bytes of the engine tests' PNG fixture,
 * and JpegText runs libjpeg over a plain picture of the asked size.
 */
#pragma once

// Real PNG and JPEG bytes for the web image tests, encoded in memory.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "tests/platform/engine/PngFixture.h"

namespace ResourcesTest {

inline std::string PngText(int w, int h) {
    const auto bytes = EngineTest::PngBytes(w, h);
    return std::string(bytes.begin(), bytes.end());
}

inline std::string JpegText(int w, int h) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // Three samples per pixel, all 128, give a uniform grey; the same row is written for each
    // scanline.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(w) * 3, 128);
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    // The size is complete only after jpeg_finish_compress, and the bytes must be copied before
    // the buffer is freed.
    std::string text(reinterpret_cast<const char*>(out), size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return text;
}

} // namespace ResourcesTest
