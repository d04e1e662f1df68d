// Writing pictures as PNG files through libpng.
// SPDX-License-Identifier: MIT
#include "framework/images/png_writer.h"

#include "framework/platform/atomic_file.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <unistd.h>

namespace Lumo::ImageLib
{

namespace
{

// Holds libpng's output and the row pointers. It is owned by EncodePng, so its vectors are freed
// by normal scope exit even when libpng jumps back out of RunEncode.
struct PngEncode
{
    std::vector<uint8_t> bytes;
    std::vector<png_const_bytep> rows;
};

// libpng calls this with each piece of encoded output, and it appends the piece, so the whole file
// builds up in memory.
void WriteToMemory(png_structp png, png_bytep data, png_size_t length)
{
    auto* encode = static_cast<PngEncode*>(png_get_io_ptr(png));
    encode->bytes.insert(encode->bytes.end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
void Flush(png_structp) {}

// libpng's error handler must not return, so this jumps back to the setjmp in RunEncode, which
// then returns false.
void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Warnings are dropped and encoding goes on.
void OnWarning(png_structp, png_const_charp) {}

bool RunEncode(png_structp png, png_infop info, const Image& image, PngEncode& encode)
{
    // setjmp returns non-zero only when OnError jumps back here after a libpng failure.
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        return false;
    }
    png_set_write_fn(png, &encode, WriteToMemory, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png); // the words are B, G, R, A in memory
    // Each row starts at y * width words into image.bits. For example, with width 640, row 2
    // starts at word 1280, which is byte 5120.
    encode.rows.resize(static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
    {
        encode.rows[static_cast<size_t>(y)] = reinterpret_cast<png_const_bytep>(
            image.bits.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width));
    }
    // libpng's signature takes non-const row pointers, hence the const_cast.
    png_write_image(png, const_cast<png_bytepp>(encode.rows.data()));
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::vector<uint8_t> EncodePng(const Image& image)
{
    // bits must hold exactly width * height 32-bit words; a 4 x 3 picture needs 12.
    if (image.width <= 0 || image.height <= 0 ||
        image.bits.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    {
        return {};
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (png == nullptr)
    {
        return {};
    }
    png_infop info = png_create_info_struct(png);
    PngEncode encode;
    // RunEncode runs only when the info struct was created.
    const bool encoded = info != nullptr && RunEncode(png, info, image, encode);
    // Frees libpng's structs on success and on failure alike, passing no info pointer when none
    // was made.
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    if (!encoded)
    {
        return {};
    }
    return std::move(encode.bytes);
}

PngWriteResult WritePng(const Image& image, const std::string& path)
{
    const std::vector<uint8_t> bytes = EncodePng(image);
    // Any successful encode has bytes, so empty here means EncodePng refused the picture or libpng
    // failed.
    if (bytes.empty())
    {
        return {false, "cannot encode the picture as PNG"};
    }
    std::string error;
    if (!WriteFileAtomically(path, bytes, &error))
    {
        return {false, error};
    }
    return {true, {}};
}

} // namespace Lumo::ImageLib
