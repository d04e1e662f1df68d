// Makers of the kinds not built yet: the factory's Create...VO gives null for them.
// SPDX-License-Identifier: MIT
//
// Each kind's own file takes its maker out of here when it arrives.
#include "controls/internal/bridge_to_vo.h"
#include "controls/internal/vo_kinds.h"

namespace ControlLibrary
{

std::unique_ptr<IBridgeToVO> MakeRectVO(Factory_impl&, int)
{
    return nullptr;
}
std::unique_ptr<IBridgeToVO> MakeImageVO(Factory_impl&, int)
{
    return nullptr;
}
std::unique_ptr<IBridgeToVO> MakeStringVO(Factory_impl&, int)
{
    return nullptr;
}
std::unique_ptr<IBridgeToVO> MakeLinkVO(Factory_impl&, int)
{
    return nullptr;
}
std::unique_ptr<IBridgeToVO> MakeButtonVO(Factory_impl&, int)
{
    return nullptr;
}
std::unique_ptr<IBridgeToVO> MakeCheckBoxVO(Factory_impl&, int)
{
    return nullptr;
}
std::unique_ptr<IBridgeToVO> MakeEditBoxVO(Factory_impl&, int)
{
    return nullptr;
}
std::unique_ptr<IBridgeToVO> MakeTextBoxVO(Factory_impl&, int)
{
    return nullptr;
}
std::unique_ptr<IBridgeToVO> MakeDialogVO(Factory_impl&, int)
{
    return nullptr;
}

} // namespace ControlLibrary
