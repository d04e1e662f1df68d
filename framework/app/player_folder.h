// Where the game's data is read from and where the player's own files live.
// SPDX-License-Identifier: MIT
//
// Rules of the module:
// - The game folder holds the data ("data.pak", "sounds/"). A portable game
//   (a development build, an unpacked archive) has it beside the program; an
//   installed one has it at a fixed path relative to the program, so the
//   installed program finds it wherever the prefix is.
// - The player folder holds "save/", "options.opt" and "resolution.opt". A
//   portable game keeps them beside the program while that folder is
//   writable; otherwise they live in the per-user folder (the one that also
//   holds the settings file).
// - Progress is never left behind silently: when the per-user folder is used
//   while the game folder holds earlier player files, those files are copied
//   into the per-user folder first, unless it already has its own copy.
// - With no writable folder at all the game stays playable: it reads what
//   exists and tells the player once, through a notice the game takes and
//   shows in its own dialog (TakePlayerFolderNotice). A save that fails later
//   (a full disk) raises the same notice, also only once.
// - The process-wide state is guarded by its own lock: any thread may ask.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Lumo
{

struct GameFolder
{
    std::string path;      // without a final slash
    bool portable = false; // the data lies beside the program
};

// Finds the game's data: the program folder when it holds "data.pak", else
// programFolder/installedDataFromProgram when that holds it, else the
// program folder (a portable game still being assembled). Never fails.
[[nodiscard]] GameFolder FindGameFolder(const std::string& programFolder,
                                        const std::string& installedDataFromProgram);

// True when a file can be created in the folder (it is probed with a
// temporary file, so read-only mounts and permissions both count).
[[nodiscard]] bool IsWritableFolder(const std::string& folder);

struct PlayerFolderChoice
{
    std::string folder;               // save/, options.opt, resolution.opt live here
    bool portable = false;            // folder is the game folder
    bool canSave = true;              // false: nothing the player does this run is kept
    std::vector<std::string> adopted; // files copied from the game folder, relative names
    std::string notice;               // for the player, once; empty when there is nothing to say
};

// Chooses the player folder as the rules above say and prepares it: creates
// the per-user folder when it is used and copies earlier player files into
// it. perUserFolder may be empty (no per-user folder can be had). Never
// fails; a folder that cannot be written gives canSave false and a notice.
// isWritable answers for a folder (tests stand in for a read-only disk).
[[nodiscard]] PlayerFolderChoice
ChoosePlayerFolder(const GameFolder& game, const std::string& perUserFolder,
                   const std::function<bool(const std::string&)>& isWritable = IsWritableFolder);

// The process-wide choice, set once at start-up. Until then the player
// folder is "." (the working folder) and saving is allowed.
void SetPlayerFolder(const PlayerFolderChoice& choice);
[[nodiscard]] std::string GetPlayerFolder();
// folder/name in the player folder.
[[nodiscard]] std::string PlayerFilePath(const std::string& name);
[[nodiscard]] bool CanSaveProgress();

// A save of player files failed (reason: what and why). The first report of
// the run becomes the notice; later ones change nothing.
void ReportPlayerFilesNotSaved(const std::string& reason);

// The notice for the player, once: returns it and forgets it. Empty when
// there is nothing (more) to tell.
[[nodiscard]] std::string TakePlayerFolderNotice();

} // namespace Lumo
