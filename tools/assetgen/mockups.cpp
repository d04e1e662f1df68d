// Screens put together from the generated pictures at the places the game
// draws them, for looking at the art as a player sees it.
// SPDX-License-Identifier: MIT
#include "tools/assetgen/draw.h"
#include "tools/assetgen/font_book.h"
#include "tools/assetgen/generators.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace AssetGen
{

namespace
{

// Screen holds a canvas of the given size and a reference to the store, so the store must outlive
// it. Centred and Text paint onto the canvas in call order, each later call covering the earlier
// ones, and Write encodes whatever has been painted by then.
class Screen
{
public:
    Screen(const AssetStore& store, int w, int h) : store(store), canvas(w, h) {}

    // Draws a picture centred at (x, y), optionally one cell of it, optionally stretched.
    void Centred(const std::string& path, double x, double y, double cellX = 0, double cellY = 0,
                 double cellW = 0, double cellH = 0, double drawW = 0, double drawH = 0)
    {
        // A picture the store lacks is skipped without any report, so the screen is still written
        // with that place left empty.
        const StoredPicture* pic = store.FindPicture(path);
        if (pic == nullptr)
        {
            return;
        }
        // A cell size of 0 means the whole picture and a draw size of 0 means the cell's own size,
        // so with only a path given both scale factors below are 1. Example from the Menu button:
        // cell 108×27 drawn at 94×26 gives a horizontal scale of 94/108 ≈ 0.87 and a vertical one
        // of 26/27.
        const double w = cellW > 0 ? cellW : pic->width;
        const double h = cellH > 0 ? cellH : pic->height;
        const double dw = drawW > 0 ? drawW : w;
        const double dh = drawH > 0 ? drawH : h;
        cairo_t* cr = canvas.Cr();
        cairo_save(cr);
        // The clip to the drawn box stops the parts of a sheet outside the chosen cell from being
        // painted.
        cairo_rectangle(cr, x - dw / 2, y - dh / 2, dw, dh);
        cairo_clip(cr);
        cairo_translate(cr, x - dw / 2, y - dh / 2);
        cairo_scale(cr, dw / w, dh / h);
        // The picture is painted at minus the cell's origin after the translate and scale, so the
        // cell's top-left corner lands on the box's corner. The replay button's cell starting 52
        // px down is shifted up 52 units before scaling.
        PaintStoredPicture(cr, *pic, -cellX, -cellY, 1.0);
        cairo_restore(cr);
    }

    // Text in place of the game's own: a sans face, just to judge the free places.
    void Text(const std::string& s, double x, double y, Rgb colour, double size = 20)
    {
        TextStyle ts;
        ts.face = Face::Display;
        ts.size = size;
        ts.outlineWidth = 1.2;
        DrawText(canvas.Cr(), s, x, y, ts, colour, Rgb{0.05, 0.08, 0.12});
    }

    [[nodiscard]] bool Write(const std::string& path, std::string& error) const
    {
        // The whole canvas is encoded as PNG, and the failure text of the write goes into error.
        return WriteFileAtomically(path, canvas.EncodePng(), error);
    }

    const AssetStore& store;
    Canvas canvas;
};

} // namespace

// Writes stage_1 to stage_4, start, map, objects and shop into folder, in that order. It returns
// false at the first failed write, with error set and the later screens not written.
bool WriteScreenMockups(const AssetStore& store, const std::string& folder, std::string& error)
{
    // This overload of create_directories throws std::filesystem::error on failure, so a folder
    // that cannot be made ends the call with an exception rather than a false return.
    std::filesystem::create_directories(folder);
    for (int area = 1; area <= 4; ++area)
    {
        // A stage at 1024 × 768: backdrop, objects, basket, bonus line, strip.
        Screen s(store, 1024, 768);
        const std::string a = std::to_string(area);
        s.Centred("images/game_fon/ocean_" + a + ".png", 512, 384);
        // These are the x centres of the six lanes, 90 px apart.
        const int lanes[] = {390, 480, 570, 660, 750, 840};
        const char* falling[] = {"images/objects/1/1.png", "images/obj_jew/3.png", "images/obj_bomb/2.png",
                                 "images/bonuses/time.png", "images/objects/1/4.png", "images/objects/1/6.png"};
        for (int i = 0; i < 6; ++i)
        {
            // Each area turns the list of pictures across the lanes and moves the heights, with y
            // kept in 150..529. For area 1 and i = 0, the index (0+1)%6 = 1 picks obj_jew/3.png at
            // x 390, and y is 150 + 53 % 380 = 203.
            s.Centred(falling[(i + area) % 6], lanes[i], 150 + ((i * 97 + area * 53) % 380));
        }
        s.Centred("images/baskets/2.png", 570, 612);
        for (int i = 0; i < 5; ++i)
        {
            // Five objects drawn shrunk to 30×30, side by side from x 770 in 30 px steps, stand
            // where the bonus line is shown.
            s.Centred("images/objects/1/" + std::to_string(i + 1) + ".png", 770 + i * 30, 700, 0, 0, 0, 0, 30, 30);
        }
        s.Centred("images/bubbles/3.png", 183, 600);
        s.Centred("images/bubbles/2.png", 183, 560);
        s.Centred("images/fishes.png", 300, 300);
        // The layer picture is painted after the fishes and objects, so it covers them where they
        // overlap near the bottom, centred at y 668.
        s.Centred("images/game_fon/layer_" + a + ".png", 512, 768 - 100);
        // The three panel icons sit at x 60, 40 px apart, and the counts below are placed at x 100
        // beside them.
        s.Centred("images/jewel_cp.png", 60, 384 + 15);
        s.Centred("images/zeve_cp.png", 60, 384 + 55);
        s.Centred("images/health_cp.png", 60, 384 + 95);
        s.Text("12", 100, 384 + 11, Rgb{0, 0, 0});
        s.Text("250", 100, 384 + 50, Rgb{0, 0, 0});
        s.Text("15", 100, 384 + 92, Rgb{0, 0, 0});
        s.Text("1:25", 75, 384 - 127, Rgb{0, 0, 0});
        s.Centred("images/btn_def.png", 28 + 47, 35 - 13, 0, 0, 108, 27, 94, 26);
        s.Text("Menu", 75, 20, Rgb{1, 1, 1}, 16);
        // Area 2 adds the stage-finish dialog, area 3 the stage-start dialog and area 4 snow and
        // an explosion, so the four stage screens differ in overlay as well as backdrop; area 1
        // has none.
        if (area == 2)
        {
            s.Centred("images/dialog/stage_finish/dlg.png", 512, 384);
            s.Text("23", 567 + 20, 384 - 70, Rgb{1, 1, 1}, 26);
            s.Text("140", 567 + 20, 384 - 36, Rgb{1, 1, 1}, 26);
            s.Text("92%", 567 + 25, 384 - 2, Rgb{1, 1, 1}, 26);
            s.Centred("images/great_job.png", 512, 384 + 75);
            // Only one cell of each sheet is shown: replay.png's from y 52 and ok.png's from y 26.
            s.Centred("images/dialog/stage_finish/replay.png", 512 - 80, 384 + 150, 0, 52, 97, 26);
            s.Centred("images/dialog/stage_finish/ok.png", 512 + 80, 384 + 150, 0, 26, 50, 26);
        }
        if (area == 3)
        {
            s.Centred("images/dialog/stage_start/dlg.png", 512, 384);
            s.Text("3 - 4", 514, 352, Rgb{1, 1, 1}, 26);
            s.Text("54", 602, 388, Rgb{1, 1, 1}, 26);
            s.Text("3", 602, 428, Rgb{1, 1, 1}, 26);
            s.Centred("images/dialog/btn_ok.png", 512, 484, 0, 0, 76, 38);
        }
        if (area == 4)
        {
            s.Centred("images/snow.png", 75, 384 - 127);
            s.Centred("images/effects/boom/3.png", 660, 560);
        }
        if (!s.Write(folder + "/stage_" + a + ".png", error))
        {
            return false;
        }
    }
    {
        Screen s(store, 1024, 768);
        s.Centred("images/fon_start.jpg", 512, 384);
        s.Text("Welcom,", 512, 384 - 70, Hex(0x921F86), 24);
        s.Text("Diver!", 512, 384 - 25, Hex(0x921F86), 24);
        s.Text("if you not Diver click here", 512, 384 + 40, Rgb{1, 1, 1}, 16);
        s.Centred("images/rules.png", 512 - 101 - 60, 384 - 104, 0, 0, 120, 120);
        s.Centred("images/options.png", 512 + 144, 384 - 103, 120, 0, 120, 120);
        s.Centred("images/play.png", 512 + 51 - 60, 384 + 184, 0, 0, 120, 120);
        if (!s.Write(folder + "/start.png", error))
        {
            return false;
        }
    }
    {
        Screen s(store, 1024, 768);
        s.Centred("images/dialog/achivements.jpg", 512, 384);
        // These are the centres of the eight waypoints. Points 0 and 6 carry a star, and the
        // states run 1 for the first six, 3 for the seventh and 2 for the last, giving star_1,
        // five times 1, star_3 and 2.
        const int pts[][2] = {{100, 25}, {118, 18}, {138, 30}, {160, 23}, {185, 35}, {200, 17}, {320, 15}, {340, 14}};
        for (int i = 0; i < 8; ++i)
        {
            const bool star = i == 0 || i == 6;
            const std::string state = i < 6 ? "1" : (i == 6 ? "3" : "2");
            s.Centred(std::string("images/waypt/") + (star ? "star_" : "") + state + ".png", pts[i][0], pts[i][1]);
        }
        s.Text("Lost ship", 507, 97, Hex(0x6E0205), 30);
        s.Text("2 - 1", 507, 214, Hex(0xFFFF0A), 28);
        s.Text("350", 227, 384, Hex(0xFFFF0A), 28);
        s.Text("120", 227, 454, Hex(0xFFFF0A), 28);
        for (int k = 0; k < 3; ++k)
        {
            // k runs 0..2, which prints 3, 2 and 1 at y 349, 394 and 439.
            s.Text(std::to_string(3 - k), 867, 349 + k * 45, Hex(0xFFFF0A), 26);
        }
        s.Centred("images/zeve_cp.png", 172, 394);
        s.Centred("images/jewel_cp.png", 172, 462);
        s.Centred("images/dialog/btn_achive_play.png", 512, 399, 0, 0, 140, 50);
        s.Centred("images/dialog/shop.png", 542, 638, 0, 0, 106, 39);
        s.Centred("images/dialog/workshop.png", 542, 710, 0, 117, 140, 39);
        s.Text("Profiles", 42, 750, Rgb{1, 1, 1}, 15);
        if (!s.Write(folder + "/map.png", error))
        {
            return false;
        }
    }
    {
        // Every falling object at its size and at the bonus line's 30 px, over
        // the deep and the castle water: each must tell its kind at a glance.
        Screen s(store, 1280, 760);
        // The canvas is split in two 380 px bands: ocean_1's top rows fill y 0..380, and ocean_4's
        // rows from y 420 fill y 380..760.
        s.Centred("images/game_fon/ocean_1.png", 640, 190, 0, 0, 1280, 380);
        s.Centred("images/game_fon/ocean_4.png", 640, 570, 0, 420, 1280, 380);
        std::vector<std::pair<std::string, std::vector<std::string>>> rows;
        std::vector<std::string> jewels;
        std::vector<std::string> gold;
        std::vector<std::string> garbage;
        // The first three rows get six pictures each and the artefact row ten; rows with fewer
        // pictures simply end sooner.
        for (int i = 1; i <= 6; ++i)
        {
            jewels.push_back("images/objects/1/" + std::to_string(i) + ".png");
            gold.push_back("images/obj_jew/" + std::to_string(i) + ".png");
            garbage.push_back("images/obj_bomb/" + std::to_string(i) + ".png");
        }
        std::vector<std::string> artefacts;
        for (const char* name : {"health_kit", "speed_up", "speed_down", "trash2zeve", "zeve2jewel",
                                 "time", "magic_palka", "extra_line", "time_freeze", "dynamit"})
        {
            artefacts.push_back(std::string("images/bonuses/") + name + ".png");
        }
        rows = {{"jewels", jewels}, {"gold", gold}, {"garbage", garbage}, {"artefacts", artefacts}};
        for (int half = 0; half < 2; ++half)
        {
            // Each band starts 50 px below its top, and its rows step down 80 px, giving y 50..290
            // and 430..670. The widest row, ten artefacts, puts the last 70 px picture at x 814
            // and the last 30 px one at x 1224, both inside the 1280 px width.
            double y = 50 + half * 380;
            for (const auto& [label, pictures] : rows)
            {
                s.Text(label, 55, y, Rgb{1, 1, 1}, 15);
                for (std::size_t i = 0; i < pictures.size(); ++i)
                {
                    const double x = static_cast<double>(i);
                    s.Centred(pictures[i], 130 + x * 76, y, 0, 0, 0, 0, 70, 70);
                    s.Centred(pictures[i], 900 + x * 36, y, 0, 0, 0, 0, 30, 30);
                }
                y += 80;
            }
        }
        if (!s.Write(folder + "/objects.png", error))
        {
            return false;
        }
    }
    {
        // The shop over the map.
        Screen s(store, 1024, 768);
        // The map's backdrop is drawn first, so the shop dialog is seen over it.
        s.Centred("images/dialog/achivements.jpg", 512, 384);
        s.Centred("images/dialog/shop/dlg.png", 512, 384);
        s.Text("Shop", 512, 384 - 240, Hex(0xFFFF0A), 20);
        s.Text("Your cash : 350", 512, 384 - 190, Hex(0x6E0205), 18);
        s.Centred("images/baskets/2.png", 512, 384 - 120);
        s.Centred("images/btn_left.png", 512 - 90, 384 - 120, 0, 0, 26, 35);
        s.Centred("images/btn_right.png", 512 + 90, 384 - 120, 0, 0, 26, 35);
        s.Text("Volume : 40", 512, 384 - 50, Hex(0x6E0205), 18);
        s.Text("Health : 20", 512, 384 - 20, Hex(0x6E0205), 18);
        s.Text("Price : 200", 512, 384 + 10, Hex(0x6E0205), 18);
        s.Text("Time to play : 90", 512, 384 + 40, Hex(0x6E0205), 18);
        // These cells start 14 px in from the left of each sheet, so the chosen width and height
        // crop from there.
        s.Centred("images/dialog/btn_use_jewels.png", 512, 384 + 80, 14, 135, 169, 42);
        s.Centred("images/dialog/btn_buy.png", 512 + 65, 384 + 160, 14, 9, 109, 38);
        s.Centred("images/dialog/btn_return.png", 512 - 70, 384 + 160, 14, 58, 108, 38);
        if (!s.Write(folder + "/shop.png", error))
        {
            return false;
        }
    }
    return true;
}

} // namespace AssetGen
