// BaseDialog: what every dialog of the game shares, the dialogs' named colours and their building
// helpers. SPDX-License-Identifier: MIT
#include "game/dialogs/base_dialog.h"

#include "common/game_lock.h"
#include "controls/button_vo.h"
#include "controls/dialog_vo.h"
#include "controls/factory.h"
#include "controls/font.h"
#include "controls/image_vo.h"
#include "controls/sound.h"
#include "controls/string_vo.h"
#include "controls/text_box_vo.h"
#include "framework/text/translation.h"
#include "game/game_options.h"

#include <algorithm>
#include <cassert>

namespace Gamespace
{

namespace
{

// Room kept free between a text and the dialog's sides.
constexpr int kTextMargin = 10;
// A caption may use the whole width of its button but this much.
constexpr int kCaptionPadding = 4;

// The smaller sizes the generator makes of every font, largest first.
std::vector<std::string> SmallerFonts(const std::string& descriptor)
{
    // A descriptor without ".txt" has no smaller sizes, so Fit keeps its given font and FitBox
    // finds no size to step down to. For "fonts/A.txt" the result is "fonts/A_s85.txt", then
    // "fonts/A_s72.txt".
    const std::size_t dot = descriptor.rfind(".txt");
    if (dot == std::string::npos)
    {
        return {};
    }
    const std::string stem = descriptor.substr(0, dot);
    return {stem + "_s85.txt", stem + "_s72.txt"};
}

int WidestLine(ControlLibrary::IFont& font, const std::string& text)
{
    int widest = 0;
    std::size_t start = 0;
    // Running while start equals the size also measures the empty line after a closing newline,
    // and an empty text is measured once as an empty line. For "ab\ncde" it measures "ab" and
    // "cde" and returns the larger width.
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, static_cast<int>(font.GetTextWidth(
                                      std::string_view(text).substr(start, end - start))));
        // end is never past text.size(), so after the last line start becomes size + 1 and the
        // loop ends.
        start = end + 1;
    }
    return widest;
}

} // namespace

using namespace ControlLibrary;

namespace
{

constexpr const char* kStandardButtonPicture = "images/btn_def.png";
constexpr int kStandardButtonWidth = 108;
constexpr int kStandardButtonHeight = 27;
constexpr const char* kClickSound = "sounds/click1.wav";

IFactory& Factory()
{
    IFactory* factory = GetFactory();
    // Dialogs are built after the factory and destroyed before it.
    assert(factory != nullptr && "dialogs need the visual-object factory");
    return *factory;
}

std::array<VORect, 4> CellRects(const CellCorners& cells, int width, int height)
{
    // Each corner becomes a cell of the same width and height: CellColumn(0, {0, 27, 54, 81}) with
    // 108 x 27 gives four 108 x 27 cells stacked one under another.
    std::array<VORect, 4> rects;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        rects[i] = VORect(cells[i].x, cells[i].y, width, height);
    }
    return rects;
}

std::array<VOColor, 5> FiveColors(const CaptionColors& colors)
{
    // The fifth colour is never drawn.
    return {colors[0], colors[1], colors[2], colors[3], DialogColor::kBlue};
}

} // namespace

CellCorners CellColumn(int x, std::array<int, 4> y)
{
    return {{{x, y[0]}, {x, y[1]}, {x, y[2]}, {x, y[3]}}};
}

CellCorners CellRow(int width)
{
    // CellRow(50) puts the four cells side by side at x 0, 50, 100 and 150.
    return {{{0, 0}, {width, 0}, {2 * width, 0}, {3 * width, 0}}};
}

std::string UnsignedText(std::uint16_t value)
{
    return std::to_string(value);
}

std::string SignedText(std::int32_t value)
{
    return std::to_string(value);
}

namespace
{

// systemNotices holds every dialog made a system notice, in the order MakeSystemNotice was called;
// RaiseSystemNotices walks it in that order. noticeObservers is told when any notice shows or
// hides.
std::vector<BaseDialog*> systemNotices;
std::vector<ISystemNoticeObserver*> noticeObservers;

void TellNoticeObservers(bool shown)
{
    // Copied: an observer may remove itself (or another) while it is told.
    const std::vector<ISystemNoticeObserver*> told = noticeObservers;
    for (ISystemNoticeObserver* observer : told)
    {
        // An observer removed while others are told is skipped; one added during the loop is not
        // told this time.
        if (std::find(noticeObservers.begin(), noticeObservers.end(), observer) !=
            noticeObservers.end())
        {
            observer->OnSystemNoticeShown(shown);
        }
    }
}

} // namespace

void AddSystemNoticeObserver(ISystemNoticeObserver* observer)
{
    ZADI_REQUIRE_GAME_LOCK();
    // A null observer and one already registered are ignored, so each observer is told once per
    // change.
    if (observer != nullptr && std::find(noticeObservers.begin(), noticeObservers.end(),
                                         observer) == noticeObservers.end())
    {
        noticeObservers.push_back(observer);
    }
}

void RemoveSystemNoticeObserver(ISystemNoticeObserver* observer)
{
    ZADI_REQUIRE_GAME_LOCK();
    std::erase(noticeObservers, observer);
}

// The dialog starts centred on the screen at 200 x 200 until SetDialogSize, and hears its own
// events before the owner's. When the factory gives no dialog object the constructor stops early,
// and every later method checks dialog for null.
BaseDialog::BaseDialog(DialogMessageObserver* owner)
{
    ZADI_REQUIRE_GAME_LOCK();
    translatedIn = Lumo::GetLanguage();
    dialog = Factory().CreateDialogVO();
    if (dialog == nullptr)
    {
        return;
    }
    const Resolution screen = GetResolution();
    // The anchor (1, 1) puts the dialog's centre on its position, which is the screen's centre
    // here and again in Layout.
    dialog->SetAnchor(1, 1);
    dialog->SetPosition(screen.width / 2, screen.height / 2);
    dialog->SetSize(200, 200);
    dialog->SetLayer(kDialogLayer);
    dialog->AddDialogObserver(this);
    dialog->SetNoBackground(false);
    if (owner != nullptr)
    {
        dialog->AddDialogObserver(owner);
    }
}

BaseDialog::~BaseDialog()
{
    ZADI_REQUIRE_GAME_LOCK();
    // Taken out of the key registry and the notice list first, so neither keeps a pointer to a
    // destroyed dialog.
    GetDialogKeys().Remove(this);
    std::erase(systemNotices, this);
    IFactory& factory = Factory();
    // The dialog holds a reference on each child; both are given back.
    factory.ReleaseVO(dialog);
    for (Child& child : children)
    {
        factory.ReleaseVO(child.object);
    }
    for (const auto& [name, font] : fonts)
    {
        factory.ReleaseFont(font);
    }
    for (ISound* sound : sounds)
    {
        factory.ReleaseSound(sound);
    }
}

void BaseDialog::Show(bool show)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (dialog == nullptr)
    {
        return;
    }
    if (show)
    {
        const bool wasVisible = dialog->IsVisible();
        // Retranslate runs first, so Refresh writes its values over already translated texts;
        // Layout then places every child before Fit measures the room each text has at its place.
        Retranslate();
        Refresh();
        Layout();
        // Placed now: the room of every text is known.
        for (FittedText& text : fittedTexts)
        {
            Fit(text);
        }
        // Showing a dialog already up only refreshes and lays it out again: OnShown runs once per
        // showing. A notice tells the observers it appeared; any other dialog raises the visible
        // notices above itself.
        if (!wasVisible)
        {
            dialog->SetVisible(true);
            OnShown();
            if (systemNotice)
            {
                TellNoticeObservers(true);
            }
            else
            {
                RaiseSystemNotices();
            }
        }
        return;
    }
    // Hiding a hidden dialog does nothing, so OnHiding runs once for each showing.
    if (!dialog->IsVisible())
    {
        return;
    }
    OnHiding();
    dialog->SetVisible(false);
    if (systemNotice)
    {
        TellNoticeObservers(false);
    }
}

void BaseDialog::MakeSystemNotice()
{
    ZADI_REQUIRE_GAME_LOCK();
    // Calling it twice has no further effect; children added later get the exemption in
    // AdoptChild.
    if (systemNotice)
    {
        return;
    }
    systemNotice = true;
    systemNotices.push_back(this);
    // Its own modality: no scope opened after it disables it or its buttons.
    if (dialog != nullptr)
    {
        dialog->SetModalExempt(true);
    }
    for (const Child& child : children)
    {
        child.object->SetModalExempt(true);
    }
}

void BaseDialog::RaiseSystemNotices()
{
    // The dialog object is toggled directly, not through Show, so OnHiding, OnShown and the notice
    // observers are not called again.
    for (BaseDialog* notice : systemNotices)
    {
        if (notice->IsVisible())
        {
            // Hiding closes the notice's scope and showing opens a new one
            // above the newer dialog, on the layer above everything shown.
            notice->dialog->SetVisible(false);
            notice->dialog->SetVisible(true);
        }
    }
}

bool BaseDialog::IsVisible() const
{
    return dialog != nullptr && dialog->IsVisible();
}

int BaseDialog::GetId() const
{
    return IdOf(dialog);
}

IButtonVO* BaseDialog::FindButton(const std::string& name) const
{
    // Tools name buttons by their English captions in every language.
    const std::string translated = Lumo::Tr(name.c_str());
    // A button matches by the name it was given or by that name translated; picture buttons are
    // named by SetCells after their picture's file stem.
    for (const auto& [buttonName, button] : buttonNames)
    {
        if (buttonName == name || buttonName == translated)
        {
            return button;
        }
    }
    return nullptr;
}

bool BaseDialog::ShowsText(const std::string& text) const
{
    // A text the dialog keeps hidden (its mark cleared) says nothing.
    const bool inTexts = std::any_of(texts.begin(), texts.end(),
                                     [&](const IStringVO* string)
                                     { return string->GetMark() && string->GetText() == text; });
    const bool inBoxes = std::any_of(
        paragraphs.begin(), paragraphs.end(),
        [&](const auto& box)
        { return std::find(box.second.begin(), box.second.end(), text) != box.second.end(); });
    return inTexts || inBoxes;
}

const IVisibleObject* BaseDialog::FindText(const std::string& text) const
{
    // Unlike ShowsText it ignores the marks, and returns the first match among the texts before
    // any text box.
    for (const IStringVO* string : texts)
    {
        if (string->GetText() == text)
        {
            return string;
        }
    }
    for (const auto& [box, lines] : paragraphs)
    {
        if (std::find(lines.begin(), lines.end(), text) != lines.end())
        {
            return box;
        }
    }
    return nullptr;
}

void BaseDialog::NameButton(IButtonVO* button, const std::string& name)
{
    // Each entry for this button is renamed; other buttons keep their names.
    for (auto& [buttonName, named] : buttonNames)
    {
        if (named == button)
        {
            buttonName = name;
        }
    }
}

int BaseDialog::IdOf(const IVisibleObject* object)
{
    // -1 for a null object, so a missing child never matches a real id.
    return object != nullptr ? object->GetId() : -1;
}

bool BaseDialog::TakeKey(int keyCode)
{
    // The first binding of keyCode whose button can be pressed takes the key; false lets the
    // caller offer the key elsewhere.
    for (const auto& [code, button] : keys)
    {
        if (code == keyCode && CanPress(button))
        {
            Press(button);
            return true;
        }
    }
    return false;
}

int BaseDialog::GetKeyLayer() const
{
    return dialog != nullptr ? dialog->GetLayer() : 0;
}

void BaseDialog::Layout()
{
    if (dialog == nullptr)
    {
        return;
    }
    const Resolution screen = GetResolution();
    // Centred again on the current resolution, in case it changed since construction.
    dialog->SetPosition(screen.width / 2, screen.height / 2);
    const VOSize size = dialog->GetSize();
    const int centreX = static_cast<int>(size.width) / 2;
    const int centreY = static_cast<int>(size.height) / 2;
    // Offsets count from the dialog's centre, or from its top-left corner for children placed with
    // Place(..., true): in a 1024-wide dialog a child at dx -285 lands at x 227.
    for (const Child& child : children)
    {
        if (child.fromTopLeft)
        {
            child.object->SetPosition(child.dx, child.dy);
        }
        else
        {
            child.object->SetPosition(centreX + child.dx, centreY + child.dy);
        }
    }
}

void BaseDialog::OnMouseUp(int id, int button)
{
    (void)button;
    // Only buttons this dialog made react; which mouse button was released does not matter.
    const bool ours = std::any_of(buttons.begin(), buttons.end(),
                                  [id](const IButtonVO* b) { return b->GetId() == id; });
    if (ours)
    {
        Click(id);
    }
}

void BaseDialog::Click(int buttonId)
{
    // The click sound comes first; a closing button hides the dialog without reaching
    // OnButtonClick.
    PlayClick();
    if (std::find(closingButtons.begin(), closingButtons.end(), buttonId) != closingButtons.end())
    {
        Show(false);
        return;
    }
    OnButtonClick(buttonId);
}

void BaseDialog::SetDialogSize(int width, int height)
{
    if (dialog != nullptr)
    {
        dialog->SetSize(width, height);
    }
}

void BaseDialog::SetBackground(const std::string& picture)
{
    // A picture that does not load leaves the plain panel; the dialog still works.
    backgroundPicture = picture;
    if (dialog != nullptr)
    {
        (void)dialog->SetBackground(Lumo::LocalisedFile(picture));
    }
}

void BaseDialog::UseClickSound()
{
    // One click sound per dialog, made on first use and reused.
    if (clickSound == nullptr)
    {
        clickSound = MakeSound(kClickSound, true);
    }
}

void BaseDialog::PlayClick()
{
    if (clickSound != nullptr)
    {
        clickSound->Play(false);
    }
}

IFont* BaseDialog::GetFont(const std::string& descriptor)
{
    // Fonts are cached by descriptor. A font that fails to load is still cached and returned, and
    // noted in unloadableFonts so GetLoadedFont can refuse it; when the factory makes no font
    // nothing is cached and the next call tries again.
    for (const auto& [name, font] : fonts)
    {
        if (name == descriptor)
        {
            return font;
        }
    }
    IFont* font = Factory().CreateFont();
    if (font == nullptr)
    {
        return nullptr;
    }
    // A font that does not load draws nothing; the dialog still works.
    if (!font->Load(descriptor))
    {
        unloadableFonts.push_back(descriptor);
    }
    fonts.emplace_back(descriptor, font);
    return font;
}

IFont* BaseDialog::GetLoadedFont(const std::string& descriptor)
{
    IFont* font = GetFont(descriptor);
    const bool failed = std::find(unloadableFonts.begin(), unloadableFonts.end(), descriptor) !=
                        unloadableFonts.end();
    // Null both when no font could be made and when the descriptor failed to load.
    return failed ? nullptr : font;
}

int BaseDialog::RoomOf(const FittedText& text) const
{
    // A text never gets less room than its English source needs: with the English at 180 px and
    // 160 px free at its place, a translation may use 180 px before it shrinks.
    return std::max(text.sourceWidth, RoomAtPlace(text));
}

int BaseDialog::RoomAtPlace(const FittedText& text) const
{
    // A fixed room, given for button captions, wins over the place.
    if (text.room > 0 || dialog == nullptr)
    {
        return text.room;
    }
    const int width = static_cast<int>(dialog->GetSize().width);
    for (const Child& child : children)
    {
        if (child.object == text.string)
        {
            // A text centres on its anchor, so its room is twice the distance to the nearer side,
            // less the margins: at dx -285 in a 1024-wide dialog, fromLeft is 227 and the room is
            // 2 * 227 - 20 = 434.
            const int fromLeft = child.fromTopLeft ? child.dx : width / 2 + child.dx;
            return 2 * std::min(fromLeft, width - fromLeft) - 2 * kTextMargin;
        }
    }
    // A text that is not a child of this dialog gets the full width less both margins.
    return width - 2 * kTextMargin;
}

int BaseDialog::WidthOf(const FittedText& text) const
{
    IFont* font = nullptr;
    // Measured in the font the text is drawn in now; with no such font cached the width is 0.
    for (const auto& [name, loaded] : fonts)
    {
        if (name == text.drawnFont)
        {
            font = loaded;
        }
    }
    const std::string value =
        text.string != nullptr ? text.string->GetText() : text.button->GetText();
    return font != nullptr ? WidestLine(*font, value) : 0;
}

void BaseDialog::Fit(FittedText& text)
{
    const std::string value =
        text.string != nullptr ? text.string->GetText() : text.button->GetText();
    const int room = RoomOf(text);
    std::string chosen = text.font;
    std::vector<std::string> sizes = SmallerFonts(text.font);
    sizes.insert(sizes.begin(), text.font);
    // Tried from the full size down: the first loadable font in which the text fits wins; when
    // none fits, the smallest loadable one is kept, and when none loads, the given font stays.
    for (const std::string& size : sizes)
    {
        IFont* font = GetLoadedFont(size);
        if (font == nullptr)
        {
            continue;
        }
        chosen = size;
        // An empty text fits in any font, so it keeps the first size that loads.
        if (value.empty() || WidestLine(*font, value) <= room)
        {
            break;
        }
    }
    // The font is only swapped when the choice changed, so refits of an unchanged text do not
    // touch the visual object.
    if (chosen == text.drawnFont)
    {
        return;
    }
    text.drawnFont = chosen;
    IFont* font = GetFont(chosen);
    if (text.string != nullptr)
    {
        text.string->SetFont(font);
    }
    else
    {
        text.button->SetFonts(font, font, font, font);
    }
}

ISound* BaseDialog::MakeSound(const std::string& file, bool isEffect)
{
    ISound* sound = Factory().CreateSound(isEffect);
    if (sound == nullptr)
    {
        return nullptr;
    }
    // A sound that does not load plays nothing.
    (void)sound->Load(file);
    // Kept even when loading failed, so the destructor releases every sound made here.
    sounds.push_back(sound);
    return sound;
}

void BaseDialog::AdoptChild(IVisibleObject* object, int dx, int dy)
{
    object->SetAnchor(1, 1);
    if (dialog != nullptr)
    {
        dialog->AddChild(object);
    }
    // A new child sits at its offset from the dialog's centre until Place says otherwise.
    children.push_back({object, dx, dy, false});
    if (systemNotice)
    {
        object->SetModalExempt(true);
    }
}

IStringVO* BaseDialog::AddText(const std::string& text, const std::string& font,
                               const VOColor& color, int dx, int dy, int layer)
{
    IStringVO* string = Factory().CreateStringVO();
    if (string == nullptr)
    {
        return nullptr;
    }
    string->SetFont(GetFont(font));
    string->SetColor(color);
    string->SetText(text);
    string->SetLayer(static_cast<std::uint16_t>(layer));
    AdoptChild(string, dx, dy);
    texts.push_back(string);
    // font and drawnFont start equal, and room 0 lets RoomAtPlace measure from the text's place.
    fittedTexts.push_back({string, nullptr, font, font, 0});
    Fit(fittedTexts.back());
    return string;
}

IStringVO* BaseDialog::AddText(Lumo::Source text, const std::string& font, const VOColor& color,
                               int dx, int dy, int layer)
{
    IStringVO* string = AddText(Lumo::Tr(text.english), font, color, dx, dy, layer);
    // The English is kept so Retranslate can translate the text again and RoomOf can allow the
    // room the English needs.
    RememberSource(string, text.english);
    return string;
}

void BaseDialog::RememberSource(IVisibleObject* object, const char* english)
{
    if (object == nullptr)
    {
        return;
    }
    sources.emplace_back(object, english);
    // The texts were just translated in the current language, so Retranslate has nothing to do
    // until it changes.
    translatedIn = Lumo::GetLanguage();
    for (FittedText& text : fittedTexts)
    {
        if (text.string == object || text.button == object)
        {
            if (IFont* font = GetLoadedFont(text.font))
            {
                // Measured in the full-size font, not in whatever size Fit chose.
                text.sourceWidth = WidestLine(*font, english);
            }
            Fit(text);
        }
    }
}

void BaseDialog::Retranslate()
{
    // Runs only after a language change: background, button pictures and pictures load their
    // localised files again, remembered texts and captions are translated again and refitted.
    if (translatedIn == Lumo::GetLanguage())
    {
        return;
    }
    translatedIn = Lumo::GetLanguage();
    if (!backgroundPicture.empty())
    {
        SetBackground(backgroundPicture);
    }
    for (const ButtonCells& shown : buttonCells)
    {
        ShowButtonCells(shown.button);
    }
    for (const auto& [picture, file] : pictures)
    {
        (void)picture->SetImage(Lumo::LocalisedFile(file), false);
    }
    for (const auto& [object, english] : sources)
    {
        for (IStringVO* text : texts)
        {
            if (text == object)
            {
                SetText(text, Lumo::Tr(english));
            }
        }
        for (IButtonVO* button : buttons)
        {
            if (button == object)
            {
                SetCaption(button, Lumo::Tr(english));
            }
        }
    }
    for (auto& [box, lines] : paragraphs)
    {
        const bool translated = std::any_of(boxParagraphs.begin(), boxParagraphs.end(),
                                            [box = box](const BoxParagraph& p)
                                            { return p.box == box && p.source != nullptr; });
        // Only boxes with at least one translatable paragraph are rebuilt; paragraphs added as
        // plain text keep their words, but the box is redrawn in the original order.
        if (!translated)
        {
            continue;
        }
        box->Clear();
        lines.clear();
        for (BoxParagraph& p : boxParagraphs)
        {
            if (p.box == box)
            {
                if (p.source != nullptr)
                {
                    p.text = Lumo::Tr(p.source);
                }
                box->AddText(p.text, GetFont(p.font), p.alignment, p.color);
                lines.push_back(p.text);
            }
        }
        FitBox(box);
    }
}

ITextBoxVO* BaseDialog::AddTextBox(int width, int height, int dx, int dy, int layer)
{
    ITextBoxVO* box = Factory().CreateTextBoxVO();
    if (box == nullptr)
    {
        return nullptr;
    }
    box->SetSize(width, height);
    box->SetLayer(static_cast<std::uint16_t>(layer));
    AdoptChild(box, dx, dy);
    // Registered with no lines; AddParagraph fills them.
    paragraphs.push_back({box, {}});
    return box;
}

IImageVO* BaseDialog::AddPicture(const std::string& file, int dx, int dy, int layer, int width,
                                 int height)
{
    IImageVO* picture = Factory().CreateImageVO();
    if (picture == nullptr)
    {
        return nullptr;
    }
    // A width or height of 0 keeps the picture's own size. An empty file makes a blank picture
    // that Retranslate never reloads.
    const bool ownSize = width == 0 || height == 0;
    if (!file.empty())
    {
        (void)picture->SetImage(Lumo::LocalisedFile(file), ownSize);
        pictures.emplace_back(picture, file);
    }
    if (!ownSize)
    {
        picture->SetSize(width, height);
    }
    picture->SetLayer(static_cast<std::uint16_t>(layer));
    AdoptChild(picture, dx, dy);
    return picture;
}

IButtonVO* BaseDialog::AddButton(const std::string& caption, const std::string& font,
                                 const CaptionColors& colors, int dx, int dy)
{
    IButtonVO* button = Factory().CreateButtonVO();
    if (button == nullptr)
    {
        return nullptr;
    }
    // Four stacked 108 x 27 cells of the standard picture give the button's state looks.
    SetCells(button, kStandardButtonPicture, CellColumn(0, {0, 27, 54, 81}), kStandardButtonWidth,
             kStandardButtonHeight);
    IFont* captionFont = GetFont(font);
    button->SetFonts(captionFont, captionFont, captionFont, captionFont);
    button->SetTextColors(FiveColors(colors));
    button->SetText(caption);
    // No lift for the caption: the fonts' line boxes are fitted to their ink,
    // so a caption centred on the button's centre reads centred on it.
    button->SetTextOffset({0, 0});
    button->SetLayer(kDialogButtonLayer);
    button->AddMouseObserver(this);
    AdoptChild(button, dx, dy);
    buttons.push_back(button);
    // Named by its caption; a picture button, made with an empty caption, is named later in
    // SetCells.
    buttonNames.emplace_back(caption, button);
    if (!caption.empty())
    {
        fittedTexts.push_back(
            {nullptr, button, font, font, kStandardButtonWidth - 2 * kCaptionPadding});
        Fit(fittedTexts.back());
    }
    return button;
}

IButtonVO* BaseDialog::AddButton(Lumo::Source caption, const std::string& font,
                                 const CaptionColors& colors, int dx, int dy)
{
    IButtonVO* button = AddButton(Lumo::Tr(caption.english), font, colors, dx, dy);
    NameButton(button, caption.english);
    RememberSource(button, caption.english);
    return button;
}

IButtonVO* BaseDialog::AddCaptionButton(Lumo::Source caption, const std::string& font,
                                        const CaptionColors& colors, int width, int height, int dx,
                                        int dy)
{
    IButtonVO* button =
        AddCaptionButton(Lumo::Tr(caption.english), font, colors, width, height, dx, dy);
    NameButton(button, caption.english);
    RememberSource(button, caption.english);
    return button;
}

IButtonVO* BaseDialog::AddPictureButton(const std::string& picture, const CellCorners& cells,
                                        int width, int height, int dx, int dy)
{
    IButtonVO* button = AddButton("", DialogFont::kCorsiva14, kLightCaptions, dx, dy);
    SetCells(button, picture, cells, width, height);
    return button;
}

IButtonVO* BaseDialog::AddOkButton(int dx, int dy)
{
    IButtonVO* button = AddPictureButton("images/dialog/btn_ok.png",
                                         CellColumn(0, {0, 38, 76, 114}), 76, 38, dx, dy);
    // The button hides the dialog when clicked, without reaching OnButtonClick.
    SetClosesDialog(button);
    return button;
}

void BaseDialog::SetClosesDialog(IButtonVO* button)
{
    if (button != nullptr)
    {
        // Stored by id, which Click compares with the clicked button's id.
        closingButtons.push_back(button->GetId());
    }
}

IButtonVO* BaseDialog::AddCaptionButton(const std::string& caption, const std::string& font,
                                        const CaptionColors& colors, int width, int height, int dx,
                                        int dy)
{
    IButtonVO* button = AddButton(caption, font, colors, dx, dy);
    if (button != nullptr)
    {
        // The room becomes the whole given width, replacing the padded standard room AddButton
        // set.
        button->SetNoBackground(true);
        button->SetSize(width, height);
        for (FittedText& text : fittedTexts)
        {
            if (text.button == button)
            {
                text.room = width;
                Fit(text);
            }
        }
    }
    return button;
}

void BaseDialog::SetCells(IButtonVO* button, const std::string& picture, const CellCorners& cells,
                          int width, int height)
{
    if (button == nullptr)
    {
        return;
    }
    const ButtonCells look{button, picture, cells, width, height};
    // A new look for the same button replaces the old record, so Retranslate reloads the latest
    // picture.
    auto shown = std::find_if(buttonCells.begin(), buttonCells.end(),
                              [button](const ButtonCells& b) { return b.button == button; });
    if (shown == buttonCells.end())
    {
        buttonCells.push_back(look);
    }
    else
    {
        *shown = look;
    }
    ShowButtonCells(button);
    const std::size_t slash = picture.find_last_of('/');
    const std::size_t dot = picture.find_last_of('.');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // Only a button still unnamed takes the picture's stem: "images/dialog/shop.png" names it
    // "shop". When the only dot lies in a directory name, the whole file name is used.
    for (auto& [buttonName, named] : buttonNames)
    {
        if (named == button && buttonName.empty())
        {
            buttonName = picture.substr(
                start, dot == std::string::npos || dot < start ? std::string::npos : dot - start);
        }
    }
}

void BaseDialog::ShowButtonCells(IButtonVO* button)
{
    for (const ButtonCells& shown : buttonCells)
    {
        if (shown.button == button)
        {
            // A picture that does not load leaves the state colours; the button still works.
            const std::string picture = Lumo::LocalisedFile(shown.picture);
            (void)button->SetImages(picture, picture, picture, picture);
            button->SetImageRects(CellRects(shown.cells, shown.width, shown.height));
            button->SetSize(shown.width, shown.height);
        }
    }
}

void BaseDialog::Place(IVisibleObject* child, int dx, int dy, bool fromTopLeft)
{
    // Only the stored offsets change; the child moves at the next Layout, and a child that is not
    // this dialog's is ignored.
    for (Child& entry : children)
    {
        if (entry.object == child)
        {
            entry.dx = dx;
            entry.dy = dy;
            entry.fromTopLeft = fromTopLeft;
            if (fromTopLeft)
            {
                // Placed by its centre at a point of the dialog's picture.
                child->SetAnchor(1, 1);
            }
        }
    }
}

void BaseDialog::SetChildShown(IVisibleObject* child, bool shown)
{
    if (child == nullptr)
    {
        return;
    }
    // The mark keeps what the dialog wants shown; ShowsText and FindOverflows read it. Hiding
    // takes effect at once, showing only while the dialog itself is visible.
    child->SetMark(shown);
    if (IsVisible() || !shown)
    {
        child->SetVisible(shown);
    }
}

void BaseDialog::SetEnabled(IVisibleObject* child, bool enabled)
{
    if (child != nullptr)
    {
        child->SetEnabled(enabled);
    }
}

void BaseDialog::SetText(IStringVO* text, const std::string& value)
{
    if (text == nullptr)
    {
        return;
    }
    text->SetText(value);
    // Refitted at once, since the new text may need a smaller size or allow the full one again.
    for (FittedText& fitted : fittedTexts)
    {
        if (fitted.string == text)
        {
            Fit(fitted);
        }
    }
}

void BaseDialog::SetCaption(IButtonVO* button, const std::string& caption)
{
    if (button == nullptr)
    {
        return;
    }
    button->SetText(caption);
    for (FittedText& fitted : fittedTexts)
    {
        if (fitted.button == button)
        {
            Fit(fitted);
        }
    }
}

void BaseDialog::SetCaptionColors(IButtonVO* button, const CaptionColors& colors)
{
    if (button != nullptr)
    {
        button->SetTextColors(FiveColors(colors));
    }
}

void BaseDialog::ClearTextBox(ITextBoxVO* box)
{
    if (box != nullptr)
    {
        box->Clear();
    }
    // The lines and paragraphs are forgotten too, so Retranslate and FitBox do not bring the old
    // text back.
    for (auto& [owner, lines] : paragraphs)
    {
        if (owner == box)
        {
            lines.clear();
        }
    }
    boxParagraphs.erase(std::remove_if(boxParagraphs.begin(), boxParagraphs.end(),
                                       [box](const BoxParagraph& p) { return p.box == box; }),
                        boxParagraphs.end());
}

void BaseDialog::SetPaged(ITextBoxVO* box)
{
    // A paged box may hold more than one page: FitBox does not shrink it and FindOverflows does
    // not report it.
    pagedBoxes.push_back(box);
}

bool BaseDialog::IsPaged(const ITextBoxVO* box) const
{
    return std::find(pagedBoxes.begin(), pagedBoxes.end(), box) != pagedBoxes.end();
}

void BaseDialog::FitBox(ITextBoxVO* box)
{
    if (box == nullptr || IsPaged(box) || !box->HasNextPage())
    {
        return;
    }
    // Too much for the box: every paragraph one size smaller, until it fits.
    for (int step = 0; step < 2 && box->HasNextPage(); ++step)
    {
        box->Clear();
        for (const BoxParagraph& p : boxParagraphs)
        {
            if (p.box != box)
            {
                continue;
            }
            IFont* font = GetLoadedFont(SmallerFonts(p.font)[static_cast<std::size_t>(step)]);
            box->AddText(p.text, font != nullptr ? font : GetFont(p.font), p.alignment, p.color);
        }
    }
}

std::vector<std::string> BaseDialog::FindOverflows() const
{
    std::vector<std::string> found;
    for (const FittedText& text : fittedTexts)
    {
        const IVisibleObject* object = text.string != nullptr
                                           ? static_cast<const IVisibleObject*>(text.string)
                                           : static_cast<const IVisibleObject*>(text.button);
        const int width = WidthOf(text);
        const int room = RoomOf(text);
        // A text is reported only while its mark says shown, as "'Play' 120 px in 100".
        if (object->GetMark() && width > room)
        {
            const std::string value =
                text.string != nullptr ? text.string->GetText() : text.button->GetText();
            found.push_back("'" + value + "' " + std::to_string(width) + " px in " +
                            std::to_string(room));
        }
    }
    for (const auto& [box, lines] : paragraphs)
    {
        // Lines of one box are joined with " / " to say which box overflows.
        if (box->GetMark() && !IsPaged(box) && box->HasNextPage())
        {
            std::string all;
            for (const std::string& line : lines)
            {
                all += (all.empty() ? "" : " / ") + line;
            }
            found.push_back("text box '" + all + "' needs more than one page");
        }
    }
    return found;
}

void BaseDialog::AddParagraph(ITextBoxVO* box, const std::string& text, const std::string& font,
                              int alignment, const VOColor& color)
{
    if (box != nullptr)
    {
        box->AddText(text, GetFont(font), alignment, color);
        // Recorded without a source, so Retranslate keeps these words as written.
        boxParagraphs.push_back({box, nullptr, text, font, alignment, color});
    }
    for (auto& [owner, lines] : paragraphs)
    {
        if (owner == box)
        {
            lines.push_back(text);
        }
    }
    FitBox(box);
}

void BaseDialog::AddParagraph(ITextBoxVO* box, Lumo::Source text, const std::string& font,
                              int alignment, const VOColor& color)
{
    AddParagraph(box, Lumo::Tr(text.english), font, alignment, color);
    if (box != nullptr && !boxParagraphs.empty())
    {
        // The source is attached to the paragraph just added, which marks its box for rebuilding
        // when the language changes.
        boxParagraphs.back().source = text.english;
        translatedIn = Lumo::GetLanguage();
    }
}

void BaseDialog::SetPicture(IImageVO* picture, const std::string& file)
{
    if (picture == nullptr)
    {
        return;
    }
    // A picture that does not load keeps the old one.
    (void)picture->SetImage(Lumo::LocalisedFile(file), false);
    // The recorded file is replaced, so a language change reloads the new picture rather than the
    // first one.
    for (auto& [known, english] : pictures)
    {
        if (known == picture)
        {
            english = file;
            return;
        }
    }
    pictures.emplace_back(picture, file);
}

void BaseDialog::BindKey(int keyCode, IButtonVO* button)
{
    if (button == nullptr)
    {
        return;
    }
    keys.emplace_back(keyCode, button);
    // The dialog is registered with the key registry, which passes keys to TakeKey.
    GetDialogKeys().Add(this);
}

bool BaseDialog::CanPress(const IButtonVO* button) const
{
    // A modal dialog shown above this one disables the dialog object and its
    // children, so "enabled" also says "not covered".
    return button != nullptr && IsVisible() && dialog->IsEnabled() && button->IsVisible() &&
           button->IsEnabled();
}

void BaseDialog::Press(IButtonVO* button)
{
    // Checked again so a key or tool cannot press a hidden, disabled or covered button.
    if (!CanPress(button))
    {
        return;
    }
    Click(button->GetId());
}

} // namespace Gamespace
