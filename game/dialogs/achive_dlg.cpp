// AchiveDlg: the achievements map between stages, with its waypoints, totals, music and the way to
// the next stage. SPDX-License-Identifier: MIT
#include "game/dialogs/achive_dlg.h"

#include "controls/button_vo.h"
#include "controls/image_vo.h"
#include "controls/sound.h"
#include "framework/text/translation.h"
#include "game/baskets.h"
#include "game/catalogue.h"
#include "game/game_random.h"
#include "game/player_list.h"

namespace Gamespace
{
namespace
{

// The first music phrase waits this long after each showing of the map; every later phrase waits
// kMusicBaseMs plus a random part below kMusicSpreadMs, so 3500 to 7999 ms.
constexpr int kFirstMusicMs = 2500;
constexpr int kMusicBaseMs = 3500;
constexpr int kMusicSpreadMs = 4500;
constexpr int kWaypointLayer = 300;
constexpr int kFigureLayer = 150;

} // namespace

// A stage is passed when its area comes before the player's, or lies in the same area with a lower
// stage; with the player at area 1, stage 2, stage (0, 5) is passed, (1, 2) is current and (1, 3)
// is ahead.
std::string WaypointPicture(int area, int stage, int playerArea, int playerStage)
{
    const bool passed = area < playerArea || (area == playerArea && stage < playerStage);
    const bool current = area == playerArea && stage == playerStage;
    // 1 passed, 3 current, 2 ahead.
    const char* look = passed ? "1" : current ? "3" : "2";
    // Stage 0 of each area takes the star set: stage (2, 0) ahead of the player gives
    // "images/waypt/star_2.png", and (2, 1) gives "images/waypt/2.png".
    return std::string(stage == 0 ? "images/waypt/star_" : "images/waypt/") + look + ".png";
}

AchiveDlg::AchiveDlg(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/achivements.jpg");
    SetDialogSize(1024, 768);

    playButton = AddPictureButton("images/dialog/btn_achive_play.png",
                                  CellColumn(0, {0, 103, 51, 152}), 140, 50, 0, 15);
    shopButton = AddPictureButton("images/dialog/shop.png", CellColumn(0, {0, 39, 78, 117}), 106,
                                  39, 30, 254);
    workshopButton = AddPictureButton("images/dialog/workshop.png", CellColumn(0, {0, 39, 78, 117}),
                                      140, 39, 30, 326);
    // Its caption sits on the centre of the tag the map picture draws there.
    profilesButton = AddCaptionButton(Lumo::TrSource("Profiles"), DialogFont::kCorsiva14,
                                      kLightCaptions, 60, 20, -470, 366);

    areaNameText =
        AddText("", DialogFont::kArtNouveau26, DialogColor::kDarkRed, -5, -287, kFigureLayer);
    const char* figures = DialogFont::kGiddyup26;
    const VOColor figureColor = DialogColor::kYellow;
    positionText = AddText("", figures, figureColor, -5, -170, kFigureLayer);
    zeveText = AddText("", figures, figureColor, -285, 0, kFigureLayer);
    jewelsText = AddText("", figures, figureColor, -285, 70, kFigureLayer);
    zeveVazesText = AddText("", figures, figureColor, 355, -35, kFigureLayer);
    silverVazesText = AddText("", figures, figureColor, 355, 10, kFigureLayer);
    bronzeVazesText = AddText("", figures, figureColor, 355, 55, kFigureLayer);
    AddPicture("images/zeve_cp.png", -340, 10, kDialogButtonLayer);
    AddPicture("images/jewel_cp.png", -340, 78, kDialogButtonLayer);

    // The markers are first drawn as for a player at area 0, stage 0; Refresh repaints them for
    // the real player before each showing. A marker the factory fails to make is left out of
    // waypoints, so Refresh never touches a null picture.
    for (int area = 0; area < GetAreaCount(); ++area)
    {
        const AreaInfo& info = GetArea(static_cast<std::uint16_t>(area));
        for (int stage = 0; stage < static_cast<int>(info.stages.size()); ++stage)
        {
            ControlLibrary::IImageVO* picture =
                AddPicture(WaypointPicture(area, stage, 0, 0), 0, 0, kWaypointLayer);
            if (picture != nullptr)
            {
                // Placed from the top left, so mapX and mapY are points on the background picture,
                // where the marker's centre lands.
                Place(picture, info.stages[stage].mapX, info.stages[stage].mapY, true);
                waypoints.push_back({picture, area, stage});
            }
        }
    }

    music = MakeSound("sounds/menu.ogg", false);
    // Without a time system there is no timer, and the map stays silent; each later use of
    // musicTimer checks it for null.
    if (TimeLibrary::ITimeSystem* time = TimeLibrary::GetTimeSystem())
    {
        musicTimer = time->CreateTimeObject(this, kFirstMusicMs, kFirstMusicMs);
    }
    BindKey(kKeyEnter, playButton);
}

AchiveDlg::~AchiveDlg()
{
    if (musicTimer != nullptr)
    {
        if (TimeLibrary::ITimeSystem* time = TimeLibrary::GetTimeSystem())
        {
            time->ReleaseTimeObject(musicTimer);
        }
    }
}

void AchiveDlg::RefreshTotals()
{
    const PlayerInfo& player = GetCurrentPlayer();
    // Area and stage count from zero but read from one: area 0, stage 2 shows "1 - 3".
    SetText(positionText,
            std::to_string(player.area + 1) + " - " + std::to_string(player.stage + 1));
    SetText(zeveText, SignedText(player.zeve));
    SetText(jewelsText, UnsignedText(player.jewels));
    SetText(zeveVazesText, UnsignedText(player.zeveVazes));
    SetText(silverVazesText, UnsignedText(player.silverVazes));
    SetText(bronzeVazesText, UnsignedText(player.bronzeVazes));
    // Only a damaged basket has anything to repair: a basket a health kit
    // left above its full health has none.
    SetEnabled(workshopButton, GetBasketDamage(player) > 0);
}

void AchiveDlg::Refresh()
{
    // Refresh runs from Show before the map becomes visible, so a fresh showing clears a profiles
    // request left from the previous hide. A refresh while the map is already up keeps it.
    if (!IsVisible())
    {
        profilesRequested = false;
    }
    RefreshTotals();
    const PlayerInfo& player = GetCurrentPlayer();
    SetText(areaNameText, Lumo::Tr(GetArea(player.area).name.c_str()));
    for (const Waypoint& waypoint : waypoints)
    {
        SetPicture(waypoint.picture,
                   WaypointPicture(waypoint.area, waypoint.stage, player.area, player.stage));
    }
}

void AchiveDlg::OnShown()
{
    if (musicTimer != nullptr)
    {
        // Stopped and rearmed, so every showing waits the full first delay instead of whatever the
        // last random interval left.
        musicTimer->Stop();
        musicTimer->SetTiming(kFirstMusicMs, kFirstMusicMs);
        (void)musicTimer->Start(false, 0);
    }
}

void AchiveDlg::OnHiding()
{
    if (musicTimer != nullptr)
    {
        musicTimer->Stop();
    }
    if (music != nullptr)
    {
        music->Stop();
    }
}

void AchiveDlg::OnTimeObjectFinish(int id)
{
    // Notifications from other time objects, or ones that arrive after the map has hidden, are
    // dropped without rearming the timer.
    if (musicTimer == nullptr || id != musicTimer->GetId() || !IsVisible())
    {
        return;
    }
    if (music != nullptr)
    {
        music->Play(false);
    }
    // With NextRandom() % 4500 giving 1200, the next phrase comes after 4700 ms.
    musicTimer->SetDuration(kMusicBaseMs + NextRandom() % kMusicSpreadMs);
    (void)musicTimer->Start(false, 0);
}

void AchiveDlg::Play()
{
    const StageStartCheck check = CheckStageStart(GetCurrentPlayer());
    // A stage that cannot start opens the message over the map; the map stays up and
    // profilesRequested keeps its value.
    if (check != StageStartCheck::Ready)
    {
        messageDialog.SetMessage(Lumo::Tr(GetStageStartMessage(check)));
        messageDialog.Show(true);
        return;
    }
    // Cleared before hiding, so the owner, reading the flag when the map hides, moves on to the
    // next stage.
    profilesRequested = false;
    Show(false);
}

void AchiveDlg::OnButtonClick(int buttonId)
{
    if (buttonId == IdOf(playButton))
    {
        Play();
    }
    else if (buttonId == IdOf(shopButton))
    {
        shopDialog.Show(true);
    }
    else if (buttonId == IdOf(workshopButton))
    {
        repairDialog.Show(true);
    }
    else if (buttonId == IdOf(profilesButton))
    {
        // Set before Show(false), so the owner sees true when it reads the flag on hiding and goes
        // to the profiles.
        profilesRequested = true;
        Show(false);
    }
}

void AchiveDlg::OnDialogShow(int id, bool shown)
{
    // The shop and the workshop change only gold, jewels, vases and basket damage, so only the
    // totals and the workshop button are redrawn; the area name and the markers stay as they are.
    if (!shown && (id == shopDialog.GetId() || id == repairDialog.GetId()))
    {
        RefreshTotals();
    }
}

} // namespace Gamespace
