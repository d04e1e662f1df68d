// zadi-tool's "image" commands: describe a picture or convert it to PNG, loaded as the game loads
// it. SPDX-License-Identifier: MIT
#include "framework/images/image_access.h"
#include "framework/images/png_writer.h"
#include "framework/pak/pak_interface.h"
#include "tools/zadi-tool/commands.h"

#include <cstdio>

namespace ZadiTool
{

namespace
{

constexpr const char* kUsage =
    "usage: zadi-tool image info [-pak FILE] PATH | image convert [-pak FILE] PATH OUT.png";

// Loads the picture through the package layer and the image loader, as the game does; prints the
// error and returns null when it cannot.
std::unique_ptr<Lumo::DDImage> LoadAsTheGameDoes(const PathArgs& parsed, int& exitCode)
{
    // The packages are added in the order they were given on the command line.
    Lumo::PakInterface pak;
    if (!AddPackages(parsed.packages, pak))
    {
        exitCode = kExitFailed;
        return nullptr;
    }
    // Both callers check the number of paths before calling, so positional[0] exists here.
    const std::string& path = parsed.positional[0];
    std::unique_ptr<Lumo::DDImage> image = Lumo::GetImage(nullptr, path);
    if (image == nullptr)
    {
        // exitCode is written only on failure; on success it keeps the value the caller set.
        exitCode = Fail(kExitFailed,
                        "cannot load picture '" + path + "' (missing, damaged or unsupported)");
    }
    return image;
}

int Info(const PathArgs& parsed)
{
    int exitCode = kExitOk;
    const std::unique_ptr<Lumo::DDImage> image = LoadAsTheGameDoes(parsed, exitCode);
    if (image == nullptr)
    {
        // LoadAsTheGameDoes has already printed the error and set this code.
        return exitCode;
    }
    std::printf("width %d\nheight %d\nhas-transparency %s\nhas-partial-alpha %s\n",
                image->GetWidth(), image->GetHeight(), image->HasTransparency() ? "yes" : "no",
                image->HasPartialAlpha() ? "yes" : "no");
    return kExitOk;
}

int Convert(const PathArgs& parsed)
{
    int exitCode = kExitOk;
    const std::unique_ptr<Lumo::DDImage> image = LoadAsTheGameDoes(parsed, exitCode);
    if (image == nullptr)
    {
        return exitCode;
    }
    // The loaded pixels are copied into a separate picture so they can be handed to the PNG
    // writer.
    Lumo::ImageLib::Image picture(image->GetWidth(), image->GetHeight());
    const uint32_t* bits = image->GetBits();
    // Exactly picture.bits.size() pixels are copied from the buffer returned by GetBits, so that
    // buffer must hold at least that many.
    picture.bits.assign(bits, bits + picture.bits.size());
    // The write result is tested through its boolean conversion; on failure its error text becomes
    // the message unchanged.
    if (const Lumo::ImageLib::PngWriteResult written =
            Lumo::ImageLib::WritePng(picture, parsed.positional[1]);
        !written)
    {
        return Fail(kExitFailed, written.error);
    }
    return kExitOk;
}

} // namespace

int RunImageCommand(const Args& args)
{
    // The sub-command is read before parsing because ParsePathArgs skips args[0]; with no
    // arguments it is empty and falls through to the usage error.
    const std::string sub = args.empty() ? std::string() : args[0];
    PathArgs parsed;
    if (!ParsePathArgs(args, parsed))
    {
        return Fail(kExitUsage, kUsage);
    }
    if (sub == "info" && parsed.positional.size() == 1)
    {
        return Info(parsed);
    }
    // For example, "convert -pak a.pak pic.png out.png" gives the packages {a.pak} and the paths
    // {pic.png, out.png}.
    if (sub == "convert" && parsed.positional.size() == 2)
    {
        return Convert(parsed);
    }
    return Fail(kExitUsage, kUsage);
}

} // namespace ZadiTool
