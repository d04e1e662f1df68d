// ImageFontCaches: the pictures and fonts the visual objects share, loaded once by name.
// SPDX-License-Identifier: MIT
//
// Rules of the caches:
// - Each is a ResourceCache (controls/internal/resource_cache.h): an index
//   names an entry, a load of a name already cached adds a use, a release
//   gives one back and sets the caller's index to -1.
// - Pictures and fonts load through the application's services; a loader
//   that throws counts as a failed load (-1), nothing escapes.
// - Used with the game lock held; loads on the main thread (they read the
//   package files).
#pragma once

#include "controls/internal/resource_cache.h"
#include "controls/vo_types.h"
#include "framework/graphics/font.h"
#include "framework/graphics/image.h"

#include <string>

namespace ControlLibrary
{

class IAppServices;

class ImageFontCaches
{
  public:
    static constexpr int kImageCacheSize = 5120;
    static constexpr int kFontCacheSize = 1024;

    explicit ImageFontCaches(IAppServices& services) : services(services) {}
    ImageFontCaches(const ImageFontCaches&) = delete;
    ImageFontCaches& operator=(const ImageFontCaches&) = delete;

    // -1 when the picture does not load or the cache is full.
    [[nodiscard]] int LoadImage(const std::string& fileName);
    // One use less; sets index to -1.
    void ReleaseImage(int& index) { images.Release(index); }
    void AddImageUse(int index) { images.AddUse(index); }
    [[nodiscard]] const std::string& GetImageName(int index) const { return images.GetName(index); }
    // 0 x 0 without a picture.
    [[nodiscard]] VOSize GetImageSize(int index) const;
    [[nodiscard]] Lumo::Image* GetImage(int index) const { return images.Get(index); }
    [[nodiscard]] int GetImageUses(int index) const { return images.GetUses(index); }

    // -1 when the font does not load or the cache is full.
    [[nodiscard]] int LoadFont(const std::string& descriptorName);
    void ReleaseFont(int& index) { fonts.Release(index); }
    [[nodiscard]] Lumo::Font* GetFont(int index) const { return fonts.Get(index); }

    // Drops every picture and font, whatever their uses.
    void Clear();

  private:
    IAppServices& services;
    ResourceCache<Lumo::Image> images{kImageCacheSize};
    ResourceCache<Lumo::Font> fonts{kFontCacheSize};
};

} // namespace ControlLibrary
