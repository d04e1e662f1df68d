// The application base: sound volumes, the cursor, texts, message boxes and the desktop's services.
// SPDX-License-Identifier: MIT
#include "framework/app/lumo_app_base.h"

#include "framework/app/internal/dd_interface.h"
#include "framework/pak/pak_interface.h"
#include "framework/platform/platform_services.h"
#include "framework/sound/music_interface.h"
#include "framework/text/translation.h"

namespace Lumo
{

void LumoAppBase::SetMusicVolume(double volume)
{
    settings.musicVolume = volume;
    // The stored volume reaches the music only while not muted.
    ApplyMusicVolume();
}

void LumoAppBase::ApplyMusicVolume()
{
    if (musicInterface != nullptr)
    {
        musicInterface->SetMasterVolume(IsMuted() ? 0.0 : settings.musicVolume);
    }
}

void LumoAppBase::SetSfxVolume(double volume)
{
    // Only stored; nothing is applied here.
    settings.sfxVolume = volume;
}

// Mutes nest, and the music stays silent while muteCount is above zero. Automatic mutes are
// counted apart so that only manual ones are saved: one manual and one automatic mute give 2 and
// 1.
void LumoAppBase::Mute(bool automatic)
{
    ++muteCount;
    if (automatic)
    {
        ++automaticMuteCount;
    }
    ApplyMusicVolume();
}

void LumoAppBase::Unmute(bool automatic)
{
    // At zero, nothing is decremented, but the volume is still applied again.
    if (muteCount > 0)
    {
        --muteCount;
        if (automatic && automaticMuteCount > 0)
        {
            --automaticMuteCount;
        }
    }
    ApplyMusicVolume();
}

bool LumoAppBase::AddPakFile(const std::string& path)
{
    return pakInterface->AddPakFile(path);
}

void LumoAppBase::SetCursor(int kind)
{
    // Calls from other threads are posted and repeated on the main thread.
    if (!IsOnMainThread())
    {
        PostToMainThread([this, kind] { SetCursor(kind); });
        return;
    }
    cursorKind = kind;
    if (display != nullptr)
    {
        display->GetWindow().ApplyCursor(kind, false);
    }
}

std::string LumoAppBase::GetString(const std::string& key, const std::string& defaultText) const
{
    const auto found = stringTable.find(key);
    // A table entry wins over the translated default.
    return found != stringTable.end() ? found->second : TrUtf8(defaultText.c_str());
}

void LumoAppBase::SetString(const std::string& key, const std::string& text)
{
    stringTable[key] = text;
}

void LumoAppBase::ShowMessage(const std::string& text)
{
    if (!IsOnMainThread())
    {
        PostToMainThread([this, text] { ShowMessage(text); });
        return;
    }
    (void)ShowMessageBox(title.empty() ? productName : title, text);
}

std::string LumoAppBase::GetClipboard() const
{
    if (!IsOnMainThread())
    {
        // Off the main thread the result is an empty string; nothing is posted.
        return {};
    }
    return GetClipboardText();
}

void LumoAppBase::SetClipboard(const std::string& text)
{
    if (!IsOnMainThread())
    {
        PostToMainThread([this, text] { SetClipboard(text); });
        return;
    }
    (void)SetClipboardText(text);
}

bool LumoAppBase::OpenURL(const std::string& address)
{
    if (!IsOnMainThread())
    {
        PostToMainThread([this, address] { (void)OpenURL(address); });
        // Off the main thread this returns true before the address is opened, so the real result
        // is lost.
        return true;
    }
    return OpenAddress(address);
}

void LumoAppBase::SetAllowScreenSaver(bool allow)
{
    if (!IsOnMainThread())
    {
        PostToMainThread([this, allow] { SetAllowScreenSaver(allow); });
        return;
    }
    allowScreenSaver = allow;
    AllowScreenSaver(allow);
}

} // namespace Lumo
