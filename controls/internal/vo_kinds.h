// The makers of the nine kinds of visual object, called by the factory's Create...VO.
// SPDX-License-Identifier: MIT
//
// Each maker builds the kind's implementation with the given id (common
// defaults, then the kind's own) and the handle around it, and returns the
// handle unregistered; the factory registers it. A maker returns null when it
// cannot build the object (no memory, no caret timer); it must then leave
// nothing behind. Called with the game lock held.
#pragma once

#include <memory>

namespace ControlLibrary
{

class Factory_impl;
class IBridgeToVO;

[[nodiscard]] std::unique_ptr<IBridgeToVO> MakeRectVO(Factory_impl& factory, int id);
[[nodiscard]] std::unique_ptr<IBridgeToVO> MakeImageVO(Factory_impl& factory, int id);
[[nodiscard]] std::unique_ptr<IBridgeToVO> MakeStringVO(Factory_impl& factory, int id);
[[nodiscard]] std::unique_ptr<IBridgeToVO> MakeLinkVO(Factory_impl& factory, int id);
[[nodiscard]] std::unique_ptr<IBridgeToVO> MakeButtonVO(Factory_impl& factory, int id);
[[nodiscard]] std::unique_ptr<IBridgeToVO> MakeCheckBoxVO(Factory_impl& factory, int id);
[[nodiscard]] std::unique_ptr<IBridgeToVO> MakeEditBoxVO(Factory_impl& factory, int id);
[[nodiscard]] std::unique_ptr<IBridgeToVO> MakeTextBoxVO(Factory_impl& factory, int id);
[[nodiscard]] std::unique_ptr<IBridgeToVO> MakeDialogVO(Factory_impl& factory, int id);

} // namespace ControlLibrary
