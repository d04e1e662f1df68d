// The application base: window, settings, the main loop and its pacing.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - One application object per process. Everything here runs on the main
//   (window) thread unless a method says otherwise.
// - The main loop takes the game lock around each dispatched window message,
//   each logical update and each draw pass, and presents outside it.
// - Time comes only from the Clock given at construction, so the pacing can
//   be driven by a test clock. The loop sleeps whenever nothing is due.
// - Shut-down asked for from another thread (or by SIGTERM/SIGINT) is only
//   recorded and performed at the loop's next pacing step.
// - The application owns the widget manager and is its host. The loop
//   reaches the tree only through the virtual hooks of the "widget tree"
//   section, which tests replace to run without widgets.
// - Other threads (the clock thread's notifications above all) reach SDL and
//   the disk only through the main thread: PostToMainThread queues work that
//   runs at the start of the loop's next step under the game lock
//   (PostToMainThreadUnlocked, just before it, without the lock), and the
//   services below that touch the window post themselves when called from
//   elsewhere. Sound requests from other threads wait in the music
//   interface's own queue (MainThreadMusic), which the step runs first.
// - Presenting is in proportion to what changed: the draw pass may name the
//   screen rects it changed (SetFrameDirtyRects) and only those reach the
//   window; without a list, or after anything that spoils the window's copy
//   (expose, a new display, a switch of screen mode), the whole frame does.
// - One class, one file per concern, each with its own state: start-up
//   (lumo_app_base.cpp), the display (lumo_app_display.cpp), window events
//   (lumo_app_input.cpp), settings (lumo_app_settings.cpp over the settings
//   key of app_registry.h), services (lumo_app_services.cpp) and the loop
//   (lumo_app_loop.cpp); pacing, messages and statistics are classes of
//   their own (loop_pacer.h, window_message.h, loop_statistics.h).
#pragma once

#include "framework/app/app_registry.h"
#include "framework/app/app_settings.h"
#include "framework/app/clock.h"
#include "framework/app/command_line.h"
#include "framework/app/loop_pacer.h"
#include "framework/app/loop_statistics.h"
#include "framework/app/main_thread_queue.h"
#include "framework/app/note_overlay.h"
#include "framework/app/screenshot.h"
#include "framework/app/window_message.h"
#include "framework/platform/platform_events.h"
#include "framework/platform/platform_window.h"
#include "framework/platform/single_instance.h"
#include "framework/sound/main_thread_music.h"
#include "framework/widgets/widget_manager.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Lumo
{

class DDImage;
class Font;
class DDInterface;
class MusicInterface;
class PakInterface;
class SharedImageTable;

class LumoAppBase : public IWidgetManagerHost
{
  public:
    explicit LumoAppBase(std::unique_ptr<Clock> clock = nullptr);
    ~LumoAppBase() override;
    LumoAppBase(const LumoAppBase&) = delete;
    LumoAppBase& operator=(const LumoAppBase&) = delete;

    // ---- start-up and the loop ----------------------------------------

    // Arguments after the program name; read by Init.
    void SetCommandLine(std::vector<std::string> arguments);
    // The framework's initialisation: command line, start folder, single
    // instance, settings, window and display, then InitHook. When anything
    // ends the program early (a refused option, another instance, no
    // display) the application is left shutting down and Run returns at
    // once; the caller still ends with exit code 0.
    virtual void Init();
    // The main loop; returns once the application has shut down.
    void Run();
    // One logical update. Returns false when updates are blocked.
    bool UpdateOnce();
    // Draws dirty widgets and presents. Returns true when a frame was shown.
    bool Redraw();
    // One application update: steps until a logical update happened or a
    // step reports that it cannot go on.
    void AppUpdate();
    // One step of the loop (pump, decide, after-update or draw/sleep).
    // Returns false when the loop must not go on; updated tells whether a
    // logical update happened.
    bool Step(bool& updated);

    // Ends the loop after the current step (main thread).
    void Shutdown();
    // Asks for a shut-down from any thread; the loop performs it.
    void RequestShutdown();
    // Asks from any thread for CloseRequest to run on the main thread at the
    // loop's next step, as if the window's close button had been pressed.
    void RequestClose();
    bool IsCloseRequestPending() const;
    bool IsShuttingDown() const { return shuttingDown; }
    // The connection to the display broke (the X server ended): says so on
    // standard error, saves the application's pending progress
    // (SavePendingProgress) and the settings, without touching the window.
    // The platform ends the process right after it (display_loss.h). Main
    // thread, at any point of the loop, with or without the game lock.
    void SaveBeforeDisplayLoss();
    // What the process should end with: 0, or 1 once the start failed for
    // want of something the game cannot run without (a display, say).
    int GetExitStatus() const { return exitStatus; }

    // Queues work for the main thread; it runs at the start of the loop's
    // next step with the game lock held, in posting order. Any thread. Work
    // still queued when the loop ends is dropped.
    void PostToMainThread(std::function<void()> work);
    // The same for work that must not hold the game lock, since it waits for
    // a thread that may be waiting for the lock (stopping the clock thread).
    // It runs at the start of the loop's next step, before the work above,
    // in posting order; a step entered with the lock held leaves it for the
    // next one. Any thread.
    void PostToMainThreadUnlocked(std::function<void()> work);
    // True on the thread that runs the loop: the one that made this object,
    // marked as the window thread (CommonLibrary::SetMainThread) until it goes.
    bool IsOnMainThread() const;

    // ---- notifications for derived applications ------------------------

    // Called once on the main thread when the loading phase is over.
    virtual void LoadingCompleted() {}
    // Called with the game lock held when the program must end at once,
    // without leaving in order (the display went away): the application
    // saves what the player would lose. The base has nothing to save.
    virtual void SavePendingProgress() {}
    // Called by Init on the main thread once the game folder is entered and
    // video has started, before the single-instance lock and the settings:
    // an empty string when the data the application cannot run without is
    // readable, else the text Init shows (message box and standard error)
    // before the start ends with status 1. The base has nothing to check.
    virtual std::string FindDataProblem() { return {}; }
    // Called when the window is asked to close. The base shuts down.
    virtual void CloseRequest();
    // Called by the loop for SIGTERM/SIGINT: shut down in order, without
    // asking anybody. The base shuts down.
    virtual void TerminationRequest();
    // Called on the main thread with the game lock held when the window
    // gains or loses the keyboard focus, is minimised or restored (kind is
    // GotFocus, LostFocus, Minimized or Restored), after the widgets heard
    // of it. While the window is minimised every sound is paused and
    // silenced: this runs before that on Minimized and after the sounds
    // resume on Restored. The base does nothing.
    virtual void WindowActivityChanged(WindowMessageKind kind) { (void)kind; }
    // Called once when the loop has ended, however it ended, on the main
    // thread with the game lock held, before the settings are written: the
    // last moment to take down what the loop drove. The base does nothing.
    virtual void LoopEnded() {}

    // ---- settings store --------------------------------------------------

    // The settings file; by default derived from the registry key at Init.
    void SetSettingsFilePath(const std::string& path);
    void SetRegistryKey(const std::string& key) { registry.SetKey(key); }
    const std::string& GetRegistryKey() const { return registry.GetKey(); }
    // Reads one value. length is the data buffer's size in bytes and
    // returns the value's size (strings with their final zero byte). Returns
    // false when the value is absent, the key is empty, or data is too small
    // (length then tells the size needed). A null data only asks the size.
    bool ReadRegistryValue(const std::string& name, std::uint32_t& type, void* data,
                           std::uint32_t& length);
    // Sets one value in memory; the file is written by FlushSettings and at
    // quit. Returns false when the key is empty or the type unknown. Any
    // thread.
    bool WriteRegistryValue(const std::string& name, std::uint32_t type, const void* data,
                            std::uint32_t length);
    bool RegistryWriteString(const std::string& name, const std::string& text);
    bool RegistryWriteInteger(const std::string& name, int value);
    bool RegistryWriteBoolean(const std::string& name, bool value);
    // A string of at most 1023 bytes; false otherwise.
    bool RegistryReadString(const std::string& name, std::string& text);
    bool RegistryReadInteger(const std::string& name, int& value);
    bool RegistryReadBoolean(const std::string& name, bool& value);
    void ReadSettings();
    // Puts the application's own settings into the store and flushes it.
    void WriteSettings();
    // The same without asking the window for its place and size.
    void StoreSettings();
    // Writes the settings file when values changed. On the main thread
    // outside the game lock it writes now and returns false when the file
    // could not be written (the values stay in memory for the next try);
    // anywhere else it asks the loop to write at its next step, outside the
    // lock, and returns true.
    bool FlushSettings();
    const AppSettings& GetSettings() const { return settings; }

    // ---- services ---------------------------------------------------------

    double GetMusicVolume() const { return settings.musicVolume; }
    void SetMusicVolume(double volume);
    double GetSfxVolume() const { return settings.sfxVolume; }
    void SetSfxVolume(double volume);
    void Mute(bool automatic = false);
    void Unmute(bool automatic = false);
    bool IsMuted() const { return muteCount > 0; }

    // Switches between windowed and full screen now; false when the display
    // refused (the old mode then stays).
    bool SwitchScreenMode(bool fullScreen);
    bool IsFullScreen() const;
    // Resizes the window (in a window only); the picture follows once the
    // window system has done it. Main thread.
    void SetWindowSize(int windowWidth, int windowHeight);
    // The window's size now in a window, or the one it goes back to from full
    // screen; false without a window.
    bool GetWindowedSize(int& windowWidth, int& windowHeight) const;
    // Draws through the accelerated renderer (on) or in software (off), now;
    // remembered as "Is3D". False when the display could not be made.
    bool Set3DAcceleration(bool on);
    bool Is3DAccelerated() const { return settings.is3D; }
    // Cursor kinds 0-12, see platform_window.h. From another thread the
    // change is posted to the main thread (so are the screen mode, the
    // renderer, message boxes, the clipboard text, web addresses and the
    // screen saver); calls that report a result then report true for "queued".
    void SetCursor(int kind);
    int GetCursor() const { return cursorKind; }
    // A text of the application's string table, or the given default.
    std::string GetString(const std::string& key, const std::string& defaultText) const;
    void SetString(const std::string& key, const std::string& text);
    // Shows a message box titled with the application's title.
    void ShowMessage(const std::string& text);
    // Queues a deletion for the end of the current loop step, where it runs
    // on the main thread under the game lock. Any thread; takes the game lock.
    void DeferDeletion(std::function<void()> deletion);
    // The clipboard and the browser. GetClipboard is main thread only (it
    // returns an empty text elsewhere).
    std::string GetClipboard() const;
    void SetClipboard(const std::string& text);
    bool OpenURL(const std::string& address);
    void SetAllowScreenSaver(bool allow);

    // The picture at path as a new image of the display (the caller owns it),
    // or null when it does not load or there is no display yet.
    std::unique_ptr<DDImage> GetImage(const std::string& path, bool commitBits = true);
    // Images shared by path; null until the display exists.
    SharedImageTable* GetSharedImages() { return sharedImages.get(); }
    // The music interface; null until Init has made it.
    MusicInterface* GetMusicInterface() { return musicInterface.get(); }
    // Adds a package to the package layer; false when it is missing or damaged.
    bool AddPakFile(const std::string& path);

    DDInterface* GetDisplay() { return display.get(); }
    Clock& GetClock() { return *clock; }
    WidgetManager* GetWidgetManager() { return widgetManager.get(); }
    // Where the picture lies in the window, in window pixels: the source of
    // the widget manager's mouse mapping.
    const PixelRect& GetPictureRect() const { return pictureRect; }

    // ---- screenshots and notes ----------------------------------------------

    // F12: takes the picture as it is now; the loop's next step saves it as
    // a PNG in the screenshot folder (see screenshot.h), outside the game
    // lock, and notes on screen where, or that it failed. Main thread.
    void RequestScreenshot();
    // Saves the picture taken by RequestScreenshot now and shows the note;
    // what the loop does. Main thread, outside the game lock. A result with
    // an error when no picture was taken.
    ScreenshotResult SavePendingScreenshot();
    bool IsScreenshotPending() const { return !pendingShot.empty(); }
    // Where screenshots go; empty (the default) for the desktop's pictures
    // folder and the product's name in it.
    void SetScreenshotFolder(const std::string& folder) { screenshotFolder = folder; }
    // Takes the picture the widgets draw, whole and without the note over
    // it, for tools that compare the frames of a stage and of its replay:
    // every widget is repainted into the screen first, so nothing an earlier
    // frame left there shows, and the next frame is repainted and presented
    // whole, the note on top again. The loop's next step writes it to path as
    // a PNG (SaveCapturedFrames), outside the game lock. Main thread with the
    // game lock held; false (nothing taken) without a display.
    bool CaptureFrame(const std::string& path);
    // Writes the frames captured so far, saying on standard error which
    // could not be written; how many were. Main thread, outside the game lock.
    int SaveCapturedFrames();
    // Shows a short line at the foot of the picture for a few seconds,
    // above everything the widgets draw. The text is UTF-8; GetNote gives
    // it as the font draws it (Latin-1). Main thread.
    void ShowNote(const std::string& text);
    const std::string& GetNote() const { return note.GetText(); }
    // The picture font's descriptor the notes are written in; without one
    // (or when it does not load) notes go to standard error only.
    void SetNoteFontPath(const std::string& descriptorPath) { note.SetFontPath(descriptorPath); }

    // ---- presenting ---------------------------------------------------------

    // Names the screen rects (screen image pixels) that the current draw pass
    // changed; the next present shows only those and then forgets the list.
    // Called from the draw pass (main thread, game lock held), typically by
    // the widget that draws the game, after drawing. An empty list, or no
    // call at all, presents the whole frame; so does the first present after
    // anything spoiled the window (expose, a new display, a screen mode
    // switch), while the once-a-second present of an unchanged screen shows
    // nothing new at all. Rects are clipped to the screen; the caller keeps
    // them few (overlapping rects are copied twice).
    void SetFrameDirtyRects(const std::vector<Rect>& rects);
    // The rects the next present will show; empty for the whole frame.
    const std::vector<PixelRect>& GetFrameDirtyRects() const { return frameDirtyRects; }

    // ---- IWidgetManagerHost ----------------------------------------------

    void SetCursorKind(int kind) override { SetCursor(kind); }
    bool Is3DActive() const override { return false; }
    bool HasAppFocus() const override { return hasFocus; }
    Image* GetScreenImage() override;
    void BeginScreenDraw() override;
    void EndScreenDraw() override;

    // The colour of the bars beside a scaled picture, 0xRRGGBB (black by
    // default): the darkest colour of the game's backdrop suits it.
    void SetBarColor(std::uint32_t rgb);
    // The same, from the darkest pixel of the picture at path; false (the
    // colour stays) when it does not load or there is no display yet.
    bool SetBarColorFromPicture(const std::string& path);

    // ---- application identity and sizes ----------------------------------

    std::string productName;
    std::string productVersion;
    std::string title;
    int width = 1024;
    int height = 768;
    bool windowed = true;
    bool fullScreenRequested = false;
    bool onlyOneInstance = true;
    // Folder of the single-instance lock; empty for the desktop's default.
    std::string instanceLockFolder;
    // Start in the screen mode the settings remember. An application whose
    // game chooses the mode itself at start turns this off.
    bool screenModeFromSettings = true;
    // Without a remembered window size, open the window as large as the
    // desktop comfortably holds (FirstWindowScaleQuarters); off, at 1x.
    bool fitFirstWindowToDesktop = true;

    // ---- pacing (see loop_pacer.h) -------------------------------------------

    // Lets a full-screen display that waits for its retrace pace the loop.
    void SetDisplayPacing(bool on) { displayPacingOn = on; }
    bool IsDisplayPacingOn() const { return displayPacingOn; }
    void SetSpeedMultiplier(double speed) { pacer.SetSpeedMultiplier(speed); }
    double GetSpeedMultiplier() const { return pacer.GetSpeedMultiplier(); }
    // Stops logical updates; messages are still pumped.
    void SetUpdatesPaused(bool paused) { updatesPaused = paused; }
    bool AreUpdatesPaused() const { return updatesPaused; }
    void SetDemoPlayback(bool on) { pacer.SetDemoPlayback(on); }
    bool IsDisplaySyncInEffect() const;
    bool IsDisplayTooFast() const { return pacer.IsDisplayTooFast(); }
    const LoopStatistics& GetStatistics() const { return statistics; }
    int GetChangedUpdateCount() const { return changedUpdateCount; }
    double GetPendingTime() const { return pacer.GetPendingMs(); }
    bool IsLoadingCompleted() const { return loadingCompleted; }
    bool IsRunning() const { return running; }
    const CommandLineOptions& GetCommandLineOptions() const { return commandLine; }

  protected:
    // Reads the arguments given to SetCommandLine (Init's first step); a
    // refused option is reported and false comes back. Tests of a loop run
    // without Init call it alone.
    bool ApplyCommandLine();
    // Makes the display object and starts the window system's video; a start
    // without a display to show the game on, or without video at all, is
    // reported (standard error, and a message box where one can be shown)
    // and false comes back.
    bool StartVideo();

    // ---- widget tree (replaced once the widget manager is wired) ----------

    // Hands one window message to the widget tree; positions are window
    // pixels and are mapped here.
    virtual void DispatchToWidgets(const WindowMessage& message);
    // Updates every widget; returns true when something became dirty.
    virtual bool UpdateWidgets();
    // The fractional update pass with updates per displayed frame.
    virtual void UpdateWidgetsFraction(float updatesPerFrame);
    // Draws the dirty widgets into the screen image; true when anything was drawn.
    virtual bool DrawWidgets();
    // Marks every widget dirty (after the display was made again).
    virtual void MarkAllWidgetsDirty();
    // Sends the display-made-again notification to every widget.
    virtual void NotifyDisplayMade();

    // ---- platform hooks (tests replace them to run without a window) ------

    // Moves waiting window events into the message queue; a close request
    // goes to CloseRequest at once.
    virtual void PumpWindowMessages();
    // The same at once, even within the millisecond of the last poll
    // (headless runs that inject events and read them straight back).
    void PollWindowNow();
    // Shows the finished frame; false when the display refused. dirtyRects
    // lists the parts to show, or is empty for the whole frame.
    virtual bool PresentFrame(const std::vector<PixelRect>& dirtyRects);
    // Runs on the loading thread; nothing to load in the framework itself.
    virtual void LoadingThreadProc() {}
    // The application's own initialisation, last step of Init.
    virtual void InitHook() {}
    // The start folder is entered and the player folder chosen (see
    // framework/app/player_folder.h); the display is not made yet.
    virtual void PlayerFolderChosen() {}

    // What the loading thread does when it is done (tests call it directly).
    void MarkLoadingFinished();
    void QueueMessage(const WindowMessage& message) { messageQueue.push_back(message); }
    // Dispatches the oldest queued message under the game lock, as one loop
    // step does; false when none waits or the application is shutting down.
    bool DispatchQueuedMessage();
    // Dispatches a message at once under the game lock, ahead of the queue,
    // as if it were the next one taken from it (a replay's input).
    void DispatchMessageNow(const WindowMessage& message);
    // Runs the work posted for the main thread, as each loop step does first.
    void RunPostedWork();
    void ProcessDeferredDeletions();
    // Makes the display (again) and gives the widgets and mapping the result.
    bool MakeDisplay(bool fullScreen);
    // What the display tells the pacing; MakeDisplay sets it, tests without
    // a display set it themselves.
    void SetDisplayTiming(int refreshHz, bool waitsForRetrace)
    {
        pacer.SetRefreshRate(refreshHz);
        presentWaitsForRetrace = waitsForRetrace;
    }

    // Off for applications (and tests) that mark loading finished themselves.
    bool startLoadingThreadAutomatically = true;

    // Declared so that they go in this order: music, shared images, display,
    // packages (the package layer outlives everything that reads through it).
    std::unique_ptr<PakInterface> pakInterface;
    std::unique_ptr<DDInterface> display;
    std::unique_ptr<SharedImageTable> sharedImages;
    // Every request reaches the device on this thread (see main_thread_music.h).
    std::unique_ptr<MainThreadMusic> musicInterface;
    // Goes before the display whose screen it draws on.
    std::unique_ptr<WidgetManager> widgetManager;
    std::unique_ptr<Clock> clock;
    AppSettings settings;
    AppRegistry registry;
    bool minimized = false;
    bool hasFocus = true;

  private:
    enum class StepState
    {
        PumpMessages = 0,
        Decide = 1,
        AfterUpdate = 2,
        AfterDrawOrSleep = 3,
    };

    bool Pace(bool sleepAllowed);
    void DispatchMessage(const WindowMessage& message);
    void ChangeWindowActivity(WindowMessageKind kind, bool wasMinimized);
    bool IsClickOnBar(const WindowMessage& message) const;
    bool EnterStartFolder();
    void StartThreads();
    void StopThreads();
    void CursorThreadProc();
    void RunScreenSaverWatch();
    void ReportDisplayFailure(DisplayResult result);
    void ApplyMusicVolume();
    void ApplyMouseMapping();
    void Confirm3DAcceleration();

    // Start-up (lumo_app_base.cpp).
    CommandLineOptions commandLine;
    std::vector<std::string> arguments;
    SingleInstance instanceLock;
    // The display (lumo_app_display.cpp).
    PixelRect pictureRect;
    bool is3DAtStart = false;
    bool is3DChanged = false;
    bool had3DProblem = false;
    // Window events and messages (lumo_app_input.cpp).
    WindowMessageQueue messageQueue;
    std::vector<PlatformEvent> platformEvents;
    bool mouseInWindow = true;
    int heldButtons = 0;
    std::int64_t lastPumpMs = -1;
    // Screenshots and notes (lumo_app_screenshot.cpp).
    bool DrawNote(bool widgetsDrawn);
    void ExpireNote(std::int64_t nowMs);
    void RedrawUnderNote();
    std::string screenshotFolder;
    std::string picturesFolder;
    std::vector<std::uint32_t> pendingShot;
    struct CapturedFrame
    {
        std::string path;
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
    };
    std::vector<CapturedFrame> capturedFrames;
    NoteOverlay note;
    std::uint32_t barColor = 0;
    // Services (lumo_app_services.cpp).
    std::map<std::string, std::string> stringTable;
    int cursorKind = 0;
    int muteCount = 0;
    int automaticMuteCount = 0;
    bool allowScreenSaver = false;

    // The loop, its pacing, posted work and deferred deletions (lumo_app_loop.cpp).
    MainThreadQueue mainThreadQueue;
    MainThreadQueue unlockedQueue;
    std::vector<PixelRect> frameDirtyRects;
    std::vector<std::function<void()>> deferredDeletions;
    std::vector<std::function<void()>> deletionsInProgress;
    LoopPacer pacer;
    bool displayPacingOn = false;
    bool updatesPaused = false;
    // Whether presenting waits for the display's retrace (set with the display).
    bool presentWaitsForRetrace = true;
    bool shuttingDown = false;
    int exitStatus = 0;
    bool exitLoop = false;
    bool running = false;
    std::atomic<bool> shutdownRequested{false};
    std::atomic<bool> closeRequested{false};
    std::atomic<bool> settingsFlushRequested{false};
    StepState stepState = StepState::PumpMessages;
    bool lastRedrawSkipped = false;
    bool fullRedrawRequested = false;
    std::int64_t lastPresentTime = 0;
    std::int64_t nextPresentAllowed = 0;
    std::int64_t lastScreenSaverWatch = 0;
    std::int64_t creationTime = 0;
    std::int64_t runStartTime = 0;
    LoopStatistics statistics;
    int changedUpdateCount = 0;
    bool loadingStarted = false;
    std::atomic<bool> loadingFinished{false};
    bool loadingCompleted = false;
    bool yieldToLoading = false;
    std::thread loadingThread;
    std::thread cursorThread;
    std::mutex cursorMutex;
    std::condition_variable cursorWake;
    bool cursorThreadStop = false;
};

} // namespace Lumo
