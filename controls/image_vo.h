// IImageVO: a picture from the image cache, stretched into the object's rect or turned about a
// centre. SPDX-License-Identifier: MIT
//
// Rules of the module (beside those of IVisibleObject):
// - Defaults: size 20 x 20, colour 255, 255, 255, no image, the whole image
//   as source, angle 0. Without an image the rect is filled with the colour.
// - Pictures are shared by file name through the factory's image cache.
// - Any thread, with the game lock held.
#pragma once

#include "controls/visible_object.h"

#include <string>

namespace ControlLibrary
{

class IImageVO : public IVisibleObject
{
  public:
    // Loads the file through the image cache (giving back the old picture).
    // With resize the object takes the picture's size. Returns false, with
    // nothing changed, when the file cannot be loaded.
    [[nodiscard]] virtual bool SetImage(const std::string& fileName, bool resize) = 0;
    // The part of the picture to draw; width or height 0 means the whole picture.
    virtual void SetImageRect(const VORect& rect) = 0;
    // Radians (positive turns counter-clockwise on screen), about a centre
    // relative to the picture's top-left. With an angle other than 0 the whole
    // picture is drawn turned, unscaled.
    virtual void SetRotation(double angle, const VOPoint& centre) = 0;
    // Added to the screen top-left when drawing turned.
    virtual void SetRotationOffset(const VOPoint& offset) = 0;
    // The cache entry's file name; empty without a picture.
    virtual std::string GetImageName() const = 0;
    virtual VORect GetImageRect() const = 0;
};

} // namespace ControlLibrary
