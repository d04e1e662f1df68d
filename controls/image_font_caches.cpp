// ImageFontCaches: the pictures and fonts the visual objects share, loaded once by name.
// SPDX-License-Identifier: MIT
#include "controls/internal/image_font_caches.h"

#include "controls/app_services.h"

namespace ControlLibrary
{

// Holds two caches keyed by name, one of images and one of fonts, and gives each cache's Load a
// loader that asks the app services for the file. The indices returned are the caches' own.
// GetImageSize reads a held image back, and Clear empties both caches together.
int ImageFontCaches::LoadImage(const std::string& fileName)
{
    return images.Load(fileName,
                       [this](const std::string& name) -> std::unique_ptr<Lumo::Image>
                       {
                           // Any exception from the services becomes nullptr, so a failing load
                           // reaches the cache as an empty result instead of unwinding through it.
                           try
                           {
                               return services.LoadImage(name);
                           }
                           catch (...)
                           {
                               return nullptr;
                           }
                       });
}

VOSize ImageFontCaches::GetImageSize(int index) const
{
    const Lumo::Image* image = images.Get(index);
    // An index with no image behind it yields a default VOSize rather than an error.
    if (image == nullptr)
    {
        return VOSize();
    }
    return VOSize(static_cast<std::uint32_t>(image->GetWidth()),
                  static_cast<std::uint32_t>(image->GetHeight()));
}

int ImageFontCaches::LoadFont(const std::string& descriptorName)
{
    return fonts.Load(descriptorName,
                      [this](const std::string& name) -> std::unique_ptr<Lumo::Font>
                      {
                          try
                          {
                              return services.LoadFont(name);
                          }
                          catch (...)
                          {
                              return nullptr;
                          }
                      });
}

void ImageFontCaches::Clear()
{
    images.Clear();
    fonts.Clear();
}

} // namespace ControlLibrary
