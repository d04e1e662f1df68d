// PixelBuffer: an image's pixel words, held in its own memory or in memory a display lends it.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Owned words behave as a std::vector: assign, resize and clear work on them.
// - Lent words belong to the lender, who keeps them alive until it takes them
//   back (Return or Lend again); the buffer never frees them. Lent memory lets
//   the screen image be drawn straight into a window's frame, so that showing
//   it copies nothing.
// - Any call that changes the size (assign, resize, clear) ends a loan: the
//   buffer owns its words again.
// - A copy always owns its words.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Lumo
{

class PixelBuffer
{
  public:
    PixelBuffer() = default;
    PixelBuffer(const PixelBuffer& other) : owned(other.begin(), other.end()) {}
    PixelBuffer& operator=(const PixelBuffer& other)
    {
        if (this != &other)
        {
            std::vector<std::uint32_t> copy(other.begin(), other.end());
            Return();
            owned = std::move(copy);
        }
        return *this;
    }

    std::uint32_t* data() { return lent != nullptr ? lent : owned.data(); }
    const std::uint32_t* data() const { return lent != nullptr ? lent : owned.data(); }
    std::size_t size() const { return lent != nullptr ? lentSize : owned.size(); }
    bool empty() const { return size() == 0; }
    std::uint32_t* begin() { return data(); }
    std::uint32_t* end() { return data() + size(); }
    const std::uint32_t* begin() const { return data(); }
    const std::uint32_t* end() const { return data() + size(); }
    std::uint32_t& operator[](std::size_t index) { return data()[index]; }
    std::uint32_t operator[](std::size_t index) const { return data()[index]; }

    void assign(std::size_t count, std::uint32_t value)
    {
        Return();
        owned.assign(count, value);
    }
    void resize(std::size_t count)
    {
        if (lent != nullptr)
        {
            std::vector<std::uint32_t> kept(lent, lent + std::min(count, lentSize));
            Return();
            owned = std::move(kept);
        }
        owned.resize(count);
    }
    void clear()
    {
        Return();
        owned.clear();
    }
    void shrink_to_fit() { owned.shrink_to_fit(); }

    // From now on the words live at `words` (count of them); the owned ones
    // are freed. The words there are not touched: whoever lends decides
    // whether they hold the picture already.
    void Lend(std::uint32_t* words, std::size_t count)
    {
        owned.clear();
        owned.shrink_to_fit();
        lent = words;
        lentSize = words != nullptr ? count : 0;
    }
    // Ends a loan without reading the lent words (they may be gone already);
    // the buffer is then empty.
    void Return()
    {
        lent = nullptr;
        lentSize = 0;
    }
    bool IsLent() const { return lent != nullptr; }

  private:
    std::vector<std::uint32_t> owned;
    std::uint32_t* lent = nullptr;
    std::size_t lentSize = 0;
};

} // namespace Lumo
