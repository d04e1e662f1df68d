// BaseDialog: what every dialog of the game shares, the dialogs' named colours and their building
// helpers. SPDX-License-Identifier: MIT
//
// Rules of this module:
// - A dialog is a dialog visual object with children, built once by its
//   owner (hidden) and then shown and hidden many times; it never destroys
//   itself. Its destructor gives every object, font and sound it made back to
//   the factory.
// - A dialog never calls its owner. It keeps its result in a field, hides
//   itself, and the owner, told (dialog id, false) through the observer it
//   gave at construction, reads the result.
// - Show(true) on a visible dialog refreshes its content and nothing more;
//   Show(false) on a hidden one does nothing and tells no one.
// - Children are anchored at their centre and placed at an offset from the
//   dialog's centre (positive y downwards), or at a point measured from the
//   dialog's top-left where a dialog says so.
// - Keys act only as a click could: the dialog is visible and no modal dialog
//   covers it, and the button the key stands for is visible and enabled (see
//   dialog_keys.h, which also makes one press act at most once).
// - Every button click plays "sounds/click1.wav" first, in the dialogs that
//   ask for it (all but the exit question).
// - A system notice (a failed save, news of the player folder) lies above
//   every dialog shown after it: showing another dialog lifts each visible
//   notice back on top, with a modal scope of its own. No other dialog's
//   scope disables a notice, and the system notice observers hear when one
//   is shown or hidden.
// - Main thread or a clock-thread notification, always with the game lock
//   held; the factory exists from construction to destruction.
#pragma once

#include "controls/observers.h"
#include "controls/vo_types.h"
#include "framework/text/translation.h"
#include "game/dialogs/dialog_keys.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ControlLibrary
{
class IButtonVO;
class IDialogVO;
class IFont;
class IImageVO;
class ISound;
class IStringVO;
class ITextBoxVO;
class IVisibleObject;
} // namespace ControlLibrary

namespace Gamespace
{

using ControlLibrary::VOColor;

// The colours the dialogs are drawn in.
namespace DialogColor
{
constexpr VOColor kBlue{25, 25, 250};
constexpr VOColor kDarkBlue{16, 28, 168};
constexpr VOColor kWhite{255, 255, 255};
constexpr VOColor kSand{248, 208, 87};
constexpr VOColor kPaleYellow{255, 255, 128};
constexpr VOColor kYellow{255, 255, 10};
constexpr VOColor kOrange{240, 176, 21};
constexpr VOColor kBrown{128, 64, 0};
constexpr VOColor kDarkRed{110, 2, 5};
constexpr VOColor kMaroon{64, 0, 0};
constexpr VOColor kSilver{203, 203, 192};
constexpr VOColor kGrey{155, 154, 136};
constexpr VOColor kDarkGrey{103, 102, 87};
constexpr VOColor kPurple{156, 29, 84};
constexpr VOColor kBlack{0, 0, 0};
} // namespace DialogColor

// Caption colours of a button: normal, over, down, disabled.
using CaptionColors = std::array<VOColor, 4>;
// The usual captions: white, pale yellow, silver, black.
constexpr CaptionColors kLightCaptions{DialogColor::kWhite, DialogColor::kPaleYellow,
                                       DialogColor::kSilver, DialogColor::kBlack};

// Captions legible on the light panels: brown, black, silver, silver.
constexpr CaptionColors kDarkCaptions{DialogColor::kBrown, DialogColor::kBlack,
                                      DialogColor::kSilver, DialogColor::kSilver};

// Top-left corners of a button picture's four state cells: normal, over,
// down, disabled.
using CellCorners = std::array<ControlLibrary::VOPoint, 4>;
// Four cells one under the other at x, at the given y positions.
CellCorners CellColumn(int x, std::array<int, 4> y);
// Four cells side by side at y = 0, each `width` wide.
CellCorners CellRow(int width);

// The game's font descriptors.
namespace DialogFont
{
inline constexpr const char* kArtNouveau26 = "fonts/ArtNouveau-Bistro26Bold.txt";
inline constexpr const char* kGiddyup26 = "fonts/GiddyupStd26.txt";
inline constexpr const char* kCorsiva14 = "fonts/MonotypeCorsiva14Italics.txt";
inline constexpr const char* kPristina18 = "fonts/Pristina18.txt";
inline constexpr const char* kSylfaen19Bold = "fonts/Sylfaen19Bold.txt";
inline constexpr const char* kSylfaen20 = "fonts/Sylfaen20.txt";
inline constexpr const char* kBosaNova14 = "fonts/a_BosaNova14.txt";
inline constexpr const char* kBosaNova20 = "fonts/a_BosaNova20.txt";
} // namespace DialogFont

// Layers of a dialog's children, above the dialog's own.
constexpr int kDialogLayer = 1000;
constexpr int kDialogButtonLayer = 300;
constexpr int kDialogTextLayer = 100;

// Text alignment in a text box.
constexpr int kAlignLeft = 0;
constexpr int kAlignCentre = 1;

// Decimal texts of the field widths the screens show.
std::string UnsignedText(std::uint16_t value);
std::string SignedText(std::int32_t value);

// Hears system notices come and go (the stage pauses under one).
class ISystemNoticeObserver
{
  public:
    virtual ~ISystemNoticeObserver() = default;
    virtual void OnSystemNoticeShown(bool shown) = 0;
};

// An observer is listed once; one removed while the observers are told hears
// nothing more.
void AddSystemNoticeObserver(ISystemNoticeObserver* observer);
void RemoveSystemNoticeObserver(ISystemNoticeObserver* observer);

class BaseDialog : public ControlLibrary::MouseMessageObserver,
                   public ControlLibrary::DialogMessageObserver,
                   public IDialogKeyTarget
{
  public:
    // The owner, when given, hears every show and hide of the dialog.
    explicit BaseDialog(ControlLibrary::DialogMessageObserver* owner);
    ~BaseDialog() override;
    BaseDialog(const BaseDialog&) = delete;
    BaseDialog& operator=(const BaseDialog&) = delete;

    // Showing refreshes the content, lays the children out and shows the
    // dialog above everything on screen; showing a visible dialog only
    // refreshes and lays out. Hiding a hidden dialog does nothing.
    virtual void Show(bool show);
    bool IsVisible() const;
    // Makes this dialog a system notice (see the rules above), children
    // added later included.
    void MakeSystemNotice();
    // The dialog object's id, as the owner's notifications carry it; -1 when
    // the object could not be made.
    int GetId() const;

    // The key's button is pressed when a click could press it.
    bool TakeKey(int keyCode) override;
    int GetKeyLayer() const override;

    // The button with this name: its caption, or the file name of its
    // picture without folder and extension, unless the dialog named it; null
    // when there is none. For tests and tools that press buttons by name.
    ControlLibrary::IButtonVO* FindButton(const std::string& name) const;
    // Whether a text the dialog shows, or a paragraph of one of its text
    // boxes, reads exactly this.
    bool ShowsText(const std::string& text) const;
    // The text reading exactly this, or the text box holding it as a
    // paragraph, shown or not; null when there is none. For tests and tools
    // that check where the dialog puts its words.
    const ControlLibrary::IVisibleObject* FindText(const std::string& text) const;
    // What does not fit its room as the dialog shows it now, one line each
    // ("'Ganz reparieren' 121 px in 94"): a caption wider than its button, a
    // text reaching closer than a margin to the dialog's sides, a text box
    // with more than it can show (unless it is read a page at a time). The
    // room of a text made from an English source is at least that source's
    // width: the layout was made for it. Empty when everything fits.
    std::vector<std::string> FindOverflows() const;

  protected:
    // Places every child at its offset.
    virtual void Layout();
    // Brings the content up to date; runs on every Show(true), before Layout.
    virtual void Refresh() {}
    // After the dialog was shown (not on a refresh of a visible dialog).
    virtual void OnShown() {}
    // Before the dialog is hidden (and its owner told).
    virtual void OnHiding() {}
    // One of the dialog's buttons was clicked (or pressed by its key), after
    // the click sound.
    virtual void OnButtonClick(int buttonId) { (void)buttonId; }

    void OnMouseUp(int id, int button) override;

    // Building. Each helper adds the child to the dialog and to the layout;
    // a child the factory cannot make is left out (null), and every helper
    // below accepts null.
    void SetDialogSize(int width, int height);
    void SetBackground(const std::string& picture);
    void UseClickSound();
    // Fonts and sounds are made once per dialog and name.
    ControlLibrary::IFont* GetFont(const std::string& descriptor);
    ControlLibrary::ISound* MakeSound(const std::string& file, bool isEffect);
    ControlLibrary::IStringVO* AddText(const std::string& text, const std::string& font,
                                       const VOColor& color, int dx, int dy,
                                       int layer = kDialogTextLayer);
    // The same with an English source text: shown translated, and
    // translated again whenever the dialog is shown after the language
    // changed. A button made so is found by its English caption.
    ControlLibrary::IStringVO* AddText(Lumo::Source text, const std::string& font,
                                       const VOColor& color, int dx, int dy,
                                       int layer = kDialogTextLayer);
    ControlLibrary::ITextBoxVO* AddTextBox(int width, int height, int dx, int dy,
                                           int layer = kDialogTextLayer);
    ControlLibrary::IImageVO* AddPicture(const std::string& file, int dx, int dy, int layer,
                                         int width = 0, int height = 0);
    // A standard button: 108 x 27 on "images/btn_def.png", caption offset
    // (0, -5), layer 300, this dialog as its observer.
    ControlLibrary::IButtonVO* AddButton(const std::string& caption, const std::string& font,
                                         const CaptionColors& colors, int dx, int dy);
    ControlLibrary::IButtonVO* AddButton(Lumo::Source caption, const std::string& font,
                                         const CaptionColors& colors, int dx, int dy);
    // A button with only its picture: no caption.
    ControlLibrary::IButtonVO* AddPictureButton(const std::string& picture,
                                                const CellCorners& cells, int width, int height,
                                                int dx, int dy);
    // The picture Ok button ("images/dialog/btn_ok.png", 76 x 38); a click
    // hides the dialog.
    ControlLibrary::IButtonVO* AddOkButton(int dx, int dy);
    // A click on the button hides the dialog (OnButtonClick is not called).
    void SetClosesDialog(ControlLibrary::IButtonVO* button);
    // A button drawn as its caption only.
    ControlLibrary::IButtonVO* AddCaptionButton(const std::string& caption, const std::string& font,
                                                const CaptionColors& colors, int width, int height,
                                                int dx, int dy);
    ControlLibrary::IButtonVO* AddCaptionButton(Lumo::Source caption, const std::string& font,
                                                const CaptionColors& colors, int width, int height,
                                                int dx, int dy);

    // Adds an object made elsewhere as a child at an offset from the centre;
    // the dialog gives it back to the factory with its own.
    void AdoptChild(ControlLibrary::IVisibleObject* object, int dx, int dy);
    // Gives a button the name FindButton knows it by.
    void NameButton(ControlLibrary::IButtonVO* button, const std::string& name);
    // Moves a child to another offset (from the centre, or from the top-left).
    void Place(ControlLibrary::IVisibleObject* child, int dx, int dy, bool fromTopLeft = false);
    // Shows or hides a child with the dialog: hidden children stay hidden
    // when the dialog is shown again.
    void SetChildShown(ControlLibrary::IVisibleObject* child, bool shown);
    void SetEnabled(ControlLibrary::IVisibleObject* child, bool enabled);
    // Texts and captions that would not fit their room (see FindOverflows)
    // are drawn in a smaller size of their font; text boxes too, as a whole.
    void SetText(ControlLibrary::IStringVO* text, const std::string& value);
    void SetCaption(ControlLibrary::IButtonVO* button, const std::string& caption);
    void SetCaptionColors(ControlLibrary::IButtonVO* button, const CaptionColors& colors);
    // Re-skins a button with another picture, its cells and size.
    void SetCells(ControlLibrary::IButtonVO* button, const std::string& picture,
                  const CellCorners& cells, int width, int height);
    void ClearTextBox(ControlLibrary::ITextBoxVO* box);
    // The box is read a page at a time: text beyond its first page is meant.
    void SetPaged(ControlLibrary::ITextBoxVO* box);
    void AddParagraph(ControlLibrary::ITextBoxVO* box, const std::string& text,
                      const std::string& font, int alignment, const VOColor& color);
    void AddParagraph(ControlLibrary::ITextBoxVO* box, Lumo::Source text, const std::string& font,
                      int alignment, const VOColor& color);
    // Every picture a dialog is given (backgrounds, pictures, button cells)
    // is shown in the player's language when the game has it in that
    // language (see Lumo::LocalisedFile), and again after the language
    // changed; buttons are named after the English picture.
    void SetPicture(ControlLibrary::IImageVO* picture, const std::string& file);

    // The key presses the button when a click could.
    void BindKey(int keyCode, ControlLibrary::IButtonVO* button);
    // Whether a click on the button would reach this dialog now.
    bool CanPress(const ControlLibrary::IButtonVO* button) const;
    // A click on the button as the key makes it: click sound, then the action.
    void Press(ControlLibrary::IButtonVO* button);
    void PlayClick();

    static int IdOf(const ControlLibrary::IVisibleObject* object);

    ControlLibrary::IDialogVO* dialog = nullptr;

  private:
    // Puts each visible system notice back above everything shown.
    static void RaiseSystemNotices();

    bool systemNotice = false;

    struct Child
    {
        ControlLibrary::IVisibleObject* object = nullptr;
        int dx = 0;
        int dy = 0;
        bool fromTopLeft = false;
    };

    void Click(int buttonId);

    // A text or caption that keeps to its room: room 0 means "the dialog's
    // width at the text's place".
    struct FittedText
    {
        ControlLibrary::IStringVO* string = nullptr;
        ControlLibrary::IButtonVO* button = nullptr;
        std::string font; // as the dialog asked for it
        std::string drawnFont;
        int room = 0;
        // The English source's width in the dialog's font: the layout was
        // made for it, so a translation may always take as much.
        int sourceWidth = 0;
    };
    struct BoxParagraph
    {
        ControlLibrary::ITextBoxVO* box = nullptr;
        const char* source = nullptr; // English, when translated by the dialog
        std::string text;
        std::string font;
        int alignment = 0;
        VOColor color;
    };
    // A font that loaded, or null.
    ControlLibrary::IFont* GetLoadedFont(const std::string& descriptor);
    int RoomOf(const FittedText& text) const;
    int RoomAtPlace(const FittedText& text) const;
    int WidthOf(const FittedText& text) const;
    void Fit(FittedText& text);
    void FitBox(ControlLibrary::ITextBoxVO* box);
    // The texts made from sources and the pictures, in the language of the moment.
    void Retranslate();
    void ShowButtonCells(ControlLibrary::IButtonVO* button);
    void RememberSource(ControlLibrary::IVisibleObject* object, const char* english);
    bool IsPaged(const ControlLibrary::ITextBoxVO* box) const;

    std::vector<Child> children;
    std::vector<FittedText> fittedTexts;
    std::vector<BoxParagraph> boxParagraphs;
    std::vector<const ControlLibrary::ITextBoxVO*> pagedBoxes;
    std::vector<std::string> unloadableFonts;
    std::vector<std::pair<ControlLibrary::IVisibleObject*, const char*>> sources;
    std::string translatedIn; // the language the sources were last shown in
    // The English names of the pictures shown, to be shown again in another language.
    std::string backgroundPicture;
    struct ButtonCells
    {
        ControlLibrary::IButtonVO* button = nullptr;
        std::string picture;
        CellCorners cells;
        int width = 0;
        int height = 0;
    };
    std::vector<ButtonCells> buttonCells;
    std::vector<std::pair<ControlLibrary::IImageVO*, std::string>> pictures;
    std::vector<ControlLibrary::IButtonVO*> buttons;
    std::vector<std::pair<std::string, ControlLibrary::IButtonVO*>> buttonNames;
    std::vector<ControlLibrary::IStringVO*> texts;
    std::vector<std::pair<ControlLibrary::ITextBoxVO*, std::vector<std::string>>> paragraphs;
    std::vector<int> closingButtons;
    std::vector<std::pair<int, ControlLibrary::IButtonVO*>> keys;
    std::vector<std::pair<std::string, ControlLibrary::IFont*>> fonts;
    std::vector<ControlLibrary::ISound*> sounds;
    ControlLibrary::ISound* clickSound = nullptr;
};

} // namespace Gamespace
