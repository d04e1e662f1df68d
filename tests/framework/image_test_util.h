// Helpers for the image tests: builders of small TGA, GIF and PNG files and the fixture folder.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <png.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace ImageTestUtil
{

// A file of tests/framework/image_data; aborts when it is missing, so a
// test never runs on an empty fixture.
inline std::vector<uint8_t> Fixture(const std::string& name)
{
    const std::filesystem::path path =
        std::filesystem::path(ZADI_TESTS_DIR) / "framework" / "image_data" / name;
    // The whole file is read as bytes, so an unreadable file and an empty file both give no bytes
    // and both abort.
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    if (bytes.empty())
    {
        std::fprintf(stderr, "missing test fixture %s\n", path.c_str());
        std::abort();
    }
    return bytes;
}

// Writes the low 16 bits, low byte first; any higher bits are dropped.
inline void PutLE16(std::vector<uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// The defaults describe an uncompressed 32-bit image; each field is written into the header
// exactly as given.
struct TgaOptions
{
    uint8_t idLength = 0;
    uint8_t imageType = 2;
    uint8_t bitsPerPixel = 32;
    uint8_t descriptor = 0x28;
};

// A TGA file whose pixels are the given 0xAARRGGBB words (or their low three bytes at 24 bits).
inline std::vector<uint8_t> Tga(int width, int height, const std::vector<uint32_t>& pixels,
                                TgaOptions options = {})
{
    // The header is 18 bytes: the ID length, a colour map type of 0, the image type, five zero
    // colour map bytes, a zero x and y origin, the width, the height, the bits per pixel and the
    // descriptor.
    std::vector<uint8_t> out = {options.idLength, 0, options.imageType, 0, 0, 0, 0, 0};
    PutLE16(out, 0);
    PutLE16(out, 0);
    PutLE16(out, static_cast<unsigned>(width));
    PutLE16(out, static_cast<unsigned>(height));
    out.push_back(options.bitsPerPixel);
    out.push_back(options.descriptor);
    // The ID field is filled with idLength bytes of 'i', which a reader must skip before the
    // pixels.
    out.insert(out.end(), options.idLength, 'i');
    for (uint32_t pixel : pixels)
    {
        // Each pixel is written low byte first, using bitsPerPixel / 8 bytes. At 32 bits,
        // 0xAARRGGBB comes out as blue, green, red, alpha; at 24 bits the alpha is dropped.
        for (int i = 0; i < options.bitsPerPixel / 8; ++i)
        {
            out.push_back(static_cast<uint8_t>(pixel >> (8 * i)));
        }
    }
    return out;
}

// A transparentIndex of -1 writes no graphic control extension, an empty localPalette writes no
// local table, and noImage writes only the header and the trailer.
struct GifOptions
{
    int transparentIndex = -1;
    bool interlaced = false;
    std::vector<uint32_t> localPalette;
    bool withExtensions = false; // a comment and an application extension before the image
    bool noImage = false;
};

// Writes 2^bits RGB entries from the low three bytes of each word. Missing entries are written as
// black, and entries beyond 2^bits are ignored.
inline void PutPalette(std::vector<uint8_t>& out, const std::vector<uint32_t>& palette, int bits)
{
    for (size_t i = 0; i < (size_t{1} << bits); ++i)
    {
        const uint32_t rgb = i < palette.size() ? palette[i] : 0;
        out.push_back(static_cast<uint8_t>(rgb >> 16));
        out.push_back(static_cast<uint8_t>(rgb >> 8));
        out.push_back(static_cast<uint8_t>(rgb));
    }
}

// LZW data that sends every index as a literal code, with a clear code before the code size
// would grow: valid for any decoder and independent of ours.
inline std::vector<uint8_t> LiteralLzw(const std::vector<uint8_t>& indices, int minCodeSize)
{
    // With minCodeSize 4, the clear code is 16, the end code is 17, every code is 5 bits, and a
    // clear is sent before each group of 14 literals, so the code size never has to grow.
    const int clear = 1 << minCodeSize;
    const int codeSize = minCodeSize + 1;
    const int run = clear - 2;
    std::vector<uint8_t> bytes;
    uint32_t buffer = 0;
    int bits = 0;
    // Packs codes least significant bit first and flushes whole bytes. For example, 5-bit codes 16
    // then 3 give the byte 0x70, and two bits stay behind for the next code.
    auto put = [&](int code)
    {
        buffer |= static_cast<uint32_t>(code) << bits;
        bits += codeSize;
        while (bits >= 8)
        {
            bytes.push_back(static_cast<uint8_t>(buffer));
            buffer >>= 8;
            bits -= 8;
        }
    };
    for (size_t i = 0; i < indices.size(); ++i)
    {
        // Index 0 also meets this test, so any non-empty stream starts with a clear. For empty
        // input, only the end code is written.
        if (i % static_cast<size_t>(run) == 0)
        {
            put(clear);
        }
        put(indices[i]);
    }
    put(clear + 1);
    // The last partial byte is written with zero bits above the final code.
    if (bits > 0)
    {
        bytes.push_back(static_cast<uint8_t>(buffer));
    }
    return bytes;
}

// Splits the data into sub-blocks of at most 255 bytes, each preceded by its length, and ends with
// a zero length. For example, 600 bytes become 255, 255 and 90, then 0; empty data gives only the
// terminator.
inline void PutSubBlocks(std::vector<uint8_t>& out, const std::vector<uint8_t>& data)
{
    for (size_t i = 0; i < data.size(); i += 255)
    {
        const size_t length = std::min<size_t>(255, data.size() - i);
        out.push_back(static_cast<uint8_t>(length));
        out.insert(out.end(), data.begin() + static_cast<long>(i),
                   data.begin() + static_cast<long>(i + length));
    }
    out.push_back(0);
}

// A GIF89a file with a 16-entry global table (palette padded) holding one image of the indices,
// given in the order the data stream carries them.
inline std::vector<uint8_t> Gif(int width, int height, const std::vector<uint8_t>& indices,
                                const std::vector<uint32_t>& palette, GifOptions options = {})
{
    constexpr int kTableBits = 4;
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    PutLE16(out, static_cast<unsigned>(width));
    PutLE16(out, static_cast<unsigned>(height));
    // Sets the global-table flag with a size field of 3, meaning 2^4 = 16 entries, followed by a
    // background index of 0 and an aspect byte of 0.
    out.insert(out.end(), {0x80 | (kTableBits - 1), 0, 0});
    PutPalette(out, palette, kTableBits);
    // Writes three extension blocks, labelled 0xFE, 0xFF and 0x01, each followed by sub-blocks
    // that a reader has to skip before it reaches the image.
    if (options.withExtensions)
    {
        out.insert(out.end(), {'!', 0xFE});
        PutSubBlocks(out, {'h', 'e', 'l', 'l', 'o'});
        out.insert(out.end(), {'!', 0xFF});
        PutSubBlocks(out, {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'});
        out.insert(out.end(), {'!', 0x01});
        PutSubBlocks(out, {1, 2, 3});
    }
    if (options.transparentIndex >= 0)
    {
        // Writes a block size of 4, a packed byte with only the transparency flag set, a zero
        // delay, the transparent index, and then the block terminator.
        out.insert(out.end(),
                   {'!', 0xF9, 4, 1, 0, 0, static_cast<uint8_t>(options.transparentIndex), 0});
    }
    if (!options.noImage)
    {
        out.push_back(',');
        PutLE16(out, 0);
        PutLE16(out, 0);
        PutLE16(out, static_cast<unsigned>(width));
        PutLE16(out, static_cast<unsigned>(height));
        // 0x40 only marks the image as interlaced; the indices are still written in the order
        // given, so the caller supplies them in interlaced row order.
        uint8_t flags = options.interlaced ? 0x40 : 0;
        if (!options.localPalette.empty())
        {
            flags |= 0x80 | (kTableBits - 1);
        }
        out.push_back(flags);
        if (!options.localPalette.empty())
        {
            PutPalette(out, options.localPalette, kTableBits);
        }
        // The LZW minimum code size, which must match the one given to LiteralLzw below.
        out.push_back(kTableBits);
        PutSubBlocks(out, LiteralLzw(indices, kTableBits));
    }
    out.push_back(';');
    return out;
}

// what is a label for the case. colourType and bitDepth go into IHDR unchanged, withTrns adds a
// tRNS chunk, and interlaced selects Adam7.
struct PngSpec
{
    const char* what;
    int colourType;
    int bitDepth;
    bool withTrns;
    bool interlaced;
};

// The libpng write callback appends each block to the vector registered as the I/O pointer;
// flushing has nothing to do because the output is in memory.
inline void PngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

inline void PngFlush(png_structp) {}

// A PNG of the given kind written by libpng, and the 0xAARRGGBB pixels it must decode to.
inline std::vector<uint8_t> WritePngVariant(const PngSpec& spec, int width, int height,
                                            std::vector<uint32_t>& expected)
{
    // maxValue is the largest sample the bit depth can hold, for example 15 at 4 bits, and
    // channels is the number of samples per pixel.
    const int maxValue = (1 << spec.bitDepth) - 1;
    const int channels = spec.colourType == PNG_COLOR_TYPE_GRAY         ? 1
                         : spec.colourType == PNG_COLOR_TYPE_PALETTE    ? 1
                         : spec.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                         : spec.colourType == PNG_COLOR_TYPE_RGB        ? 3
                                                                        : 4;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
    // The palette has 2^bitDepth entries, capped at 256, so every index a sample can hold is
    // defined. Only the first three entries get tRNS alpha; the rest stay opaque.
    for (int k = 0; k <= std::min(maxValue, 255); ++k)
    {
        palette.push_back({static_cast<png_byte>(k * 40), static_cast<png_byte>(255 - k * 13),
                           static_cast<png_byte>(k * 7 + 3)});
        if (k < 3)
        {
            paletteAlpha.push_back(static_cast<png_byte>(k * 100)); // 0, 100, 200, then opaque
        }
    }
    png_color_16 transparent{};
    // Pixel 2 has grey value 14 mod (maxValue + 1), and the RGB case forces pixel 2 to 20, 40, 60,
    // so the key matches pixel 2 in each case. At 1 bit the key is 0, which makes every
    // even-valued pixel transparent.
    transparent.gray = static_cast<png_uint_16>(14 % (maxValue + 1)); // the value of pixel 2
    transparent.red = 20;
    transparent.green = 40;
    transparent.blue = 60;

    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(height));
    expected.clear();
    for (int y = 0; y < height; ++y)
    {
        std::vector<int> samples;
        for (int x = 0; x < width; ++x)
        {
            const int p = y * width + x;
            uint32_t a = 255, r = 0, g = 0, b = 0;
            switch (spec.colourType)
            {
            case PNG_COLOR_TYPE_PALETTE:
            {
                // Picks the index as (p * 5) mod the number of entries; at 2 bits, pixel 3 gets 15
                // % 4 = 3.
                const int index = (p * 5) % (maxValue + 1);
                samples.push_back(index);
                r = palette[static_cast<size_t>(index)].red;
                g = palette[static_cast<size_t>(index)].green;
                b = palette[static_cast<size_t>(index)].blue;
                if (spec.withTrns && index < static_cast<int>(paletteAlpha.size()))
                {
                    a = paletteAlpha[static_cast<size_t>(index)];
                }
                break;
            }
            case PNG_COLOR_TYPE_GRAY:
            case PNG_COLOR_TYPE_GRAY_ALPHA:
            {
                const int value = (p * 7) % (maxValue + 1);
                samples.push_back(value);
                // Scales the grey value to 0 to 255 as value * 255 / maxValue; at 4 bits, the
                // value 14 becomes 238.
                r = g = b = static_cast<uint32_t>(value * 255 / maxValue);
                if (spec.colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
                {
                    a = static_cast<uint32_t>(p * 37 % 256);
                    samples.push_back(static_cast<int>(a));
                }
                else if (spec.withTrns && value == transparent.gray)
                {
                    a = 0;
                }
                break;
            }
            default:
            {
                // Forces pixel 2 to the tRNS key colour; every other pixel's channels come from p.
                r = p == 2 ? 20 : static_cast<uint32_t>(p * 17 % 256);
                g = p == 2 ? 40 : static_cast<uint32_t>(p * 29 % 256);
                b = p == 2 ? 60 : static_cast<uint32_t>(p * 51 % 256);
                samples.insert(samples.end(),
                               {static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)});
                if (spec.colourType == PNG_COLOR_TYPE_RGBA)
                {
                    a = static_cast<uint32_t>(p * 61 % 256);
                    samples.push_back(static_cast<int>(a));
                }
                else if (spec.withTrns && p == 2)
                {
                    a = 0;
                }
                break;
            }
            }
            expected.push_back((a << 24) | (r << 16) | (g << 8) | b);
        }
        // Pack the samples at the bit depth, most significant bits first.
        std::vector<png_byte>& row = rows[static_cast<size_t>(y)];
        // The row size rounds the bits up to whole bytes. For example, three 1-channel samples at
        // 2 bits make 6 bits, which is one byte.
        row.assign((static_cast<size_t>(width) * channels * spec.bitDepth + 7) / 8, 0);
        for (size_t i = 0; i < samples.size(); ++i)
        {
            const size_t bit = i * static_cast<size_t>(spec.bitDepth);
            // Shifts each sample so that its top bit lands at its bit offset. At 2 bits, sample 1
            // starts at bit 2 and is shifted left by 4.
            row[bit / 8] |= static_cast<png_byte>(samples[i] << (8 - spec.bitDepth - bit % 8));
        }
    }

    std::vector<uint8_t> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, and any such error aborts.
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        std::abort();
    }
    png_set_write_fn(png, &file, PngWrite, PngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 spec.bitDepth, spec.colourType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // For a palette image, tRNS holds one alpha per entry; for other colour types it holds a
    // single key colour.
    if (spec.colourType == PNG_COLOR_TYPE_PALETTE)
    {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        if (spec.withTrns)
        {
            png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()),
                         nullptr);
        }
    }
    else if (spec.withTrns)
    {
        png_set_tRNS(png, info, nullptr, 0, &transparent);
    }
    png_write_info(png, info);
    std::vector<png_bytep> rowPointers;
    for (auto& row : rows)
    {
        rowPointers.push_back(row.data());
    }
    // Given the full rows, png_write_image makes the Adam7 passes itself when the image is
    // interlaced.
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// The chunks of a PNG file, for making damaged copies that are otherwise well formed.
class PngChunks
{
  public:
    // The CRC follows the data at dataStart + length, and dataStart is always start + 8.
    struct Chunk
    {
        std::string type;
        size_t start = 0;     // of the length field
        size_t dataStart = 0; // of the data
        size_t length = 0;
    };

    explicit PngChunks(std::vector<uint8_t> file) : file_(std::move(file))
    {
        // Skips the 8-byte signature. Each chunk takes 12 bytes plus its data, and the loop stops
        // when fewer than 12 bytes remain.
        size_t pos = 8;
        while (pos + 12 <= file_.size())
        {
            Chunk chunk;
            chunk.start = pos;
            chunk.length = (size_t{file_[pos]} << 24) | (size_t{file_[pos + 1]} << 16) |
                           (size_t{file_[pos + 2]} << 8) | file_[pos + 3];
            chunk.type.assign(reinterpret_cast<const char*>(&file_[pos + 4]), 4);
            chunk.dataStart = pos + 8;
            chunks_.push_back(chunk);
            pos += 12 + chunk.length;
        }
    }

    // Returns the first chunk of that type and aborts when there is none, so a test never runs on
    // a chunk that is not there.
    [[nodiscard]] Chunk Find(const std::string& type) const
    {
        for (const Chunk& chunk : chunks_)
        {
            if (chunk.type == type)
            {
                return chunk;
            }
        }
        std::abort();
    }

    // The file with every chunk of that type left out.
    [[nodiscard]] std::vector<uint8_t> Without(const std::string& type) const
    {
        // Keeps the signature, then copies every other chunk whole, from its length field through
        // its CRC.
        std::vector<uint8_t> out(file_.begin(), file_.begin() + 8);
        for (const Chunk& chunk : chunks_)
        {
            if (chunk.type != type)
            {
                out.insert(out.end(), file_.begin() + static_cast<long>(chunk.start),
                           file_.begin() + static_cast<long>(chunk.dataStart + chunk.length + 4));
            }
        }
        return out;
    }

    // The file with another bit depth and colour type in a header of correct checksum.
    [[nodiscard]] std::vector<uint8_t> WithHeader(uint8_t bitDepth, uint8_t colourType) const
    {
        std::vector<uint8_t> out = file_;
        const Chunk header = Find("IHDR");
        // IHDR data holds the 4-byte width and the 4-byte height first, so bit depth and colour
        // type are at offsets 8 and 9. The CRC is then recomputed so that only the header's
        // meaning is off.
        out[header.dataStart + 8] = bitDepth;
        out[header.dataStart + 9] = colourType;
        PutCrc(out, header);
        return out;
    }

    // The file with a text chunk whose checksum is wrong, before the image data.
    [[nodiscard]] std::vector<uint8_t> WithBadAncillaryChunk() const
    {
        const Chunk header = Find("IHDR");
        std::vector<uint8_t> out(
            file_.begin(), file_.begin() + static_cast<long>(header.dataStart + header.length + 4));
        // A tEXt chunk of length 3 holding "a", a zero byte and "b", with the bytes 1, 2, 3, 4 in
        // the CRC slot; it is placed right after IHDR.
        const std::vector<uint8_t> text = {0, 0, 0, 3, 't', 'E', 'X', 't', 'a', 0, 'b', 1, 2, 3, 4};
        out.insert(out.end(), text.begin(), text.end());
        out.insert(out.end(),
                   file_.begin() + static_cast<long>(header.dataStart + header.length + 4),
                   file_.end());
        return out;
    }

  private:
    // The CRC covers the type and the data, starting just after the length field, and is written
    // big-endian in the four bytes after the data.
    static void PutCrc(std::vector<uint8_t>& out, const Chunk& chunk)
    {
        const uLong crc = crc32(0, &out[chunk.start + 4], static_cast<uInt>(chunk.length + 4));
        const size_t at = chunk.dataStart + chunk.length;
        for (int i = 0; i < 4; ++i)
        {
            out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        }
    }

    // Set once in the constructor and never changed afterwards, which is why every method can be
    // const.
    std::vector<uint8_t> file_;
    // The chunks in file order, given as offsets into file_.
    std::vector<Chunk> chunks_;
};

} // namespace ImageTestUtil
