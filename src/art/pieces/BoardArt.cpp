#include "art/pieces/BoardArt.h"

#include <cstdint>
#include <memory>

#include "art/pieces/PieceDrawing.h"
#include "art/pieces/PiecePalette.h"
#include "runtime/display/Shape.h"

namespace zembra {

void BoardArt::buildGridBG(Clip& background) {
    auto ground = std::make_shared<Shape>();
    ground->name = "asphalt";
    ground->cacheAsBitmap = true;
    Graphics& g = ground->graphics;
    g.noLine();
    g.beginFill(PiecePalette::KERB);
    g.drawRoundRect(0, 0, BOARD_SIZE, BOARD_SIZE, 10);
    g.endFill();
    g.beginFill(PiecePalette::KERB_EDGE);
    g.drawRect(KERB_WIDTH - 1, KERB_WIDTH - 1, BOARD_SIZE - 2 * KERB_WIDTH + 2, BOARD_SIZE - 2 * KERB_WIDTH + 2);
    g.endFill();
    g.beginFill(PiecePalette::ASPHALT);
    g.drawRect(KERB_WIDTH, KERB_WIDTH, BOARD_SIZE - 2 * KERB_WIDTH, BOARD_SIZE - 2 * KERB_WIDTH);
    g.endFill();
    // A fixed speckle of grit, the same on every board, so the surface is not flat.
    std::uint32_t seed = 0x2F6E2B1u;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    for (int i = 0; i < 90; ++i) {
        const double px = KERB_WIDTH + 4 + next() * (BOARD_SIZE - 2 * KERB_WIDTH - 8);
        const double py = KERB_WIDTH + 4 + next() * (BOARD_SIZE - 2 * KERB_WIDTH - 8);
        const bool light = next() < 0.5;
        g.beginFill(light ? 0xFFFFFF : 0x000000, light ? 0.06 : 0.12);
        g.drawCircle(px, py, 1 + next() * 1.5);
        g.endFill();
    }
    background.addChild(ground);
}

void BoardArt::buildGridSquare(Clip& marker) {
    marker.cacheAsBitmap = true;
    // The marker is placed on its cell's top-left corner; the cross sits in the cell's middle,
    // so the n x n markers spread evenly over the lot instead of lining its top and left kerbs.
    constexpr double MID = CELL_SIZE / 2;
    auto plus = std::make_shared<Shape>();
    plus->name = "plus";
    plus->graphics.lineStyle(2, PiecePalette::MARKER, 0.28);
    plus->graphics.moveTo(MID - 5, MID);
    plus->graphics.lineTo(MID + 5, MID);
    plus->graphics.moveTo(MID, MID - 5);
    plus->graphics.lineTo(MID, MID + 5);
    marker.addChild(plus);
}

void BoardArt::buildGridCursor(Clip& cursor) {
    cursor.setTotalFrames(1 + PiecePalette::CAR_COUNT);
    cursor.mouseEnabled = false;
    cursor.mouseChildren = false;
    auto ring = std::make_shared<Shape>();
    ring->name = "ring";
    cursor.addChild(ring);
    // The held car's shape sits on the ring's corner, clear of the path line through the middle.
    auto aidClip = std::make_shared<Clip>(2);
    aidClip->name = "aidClip";
    aidClip->x = aidClip->y = -CELL_SIZE / 2 + 6;
    aidClip->scaleX = aidClip->scaleY = 0.6;
    auto aid = PieceDrawing::aidBadge();
    aidClip->addChild(aid);
    cursor.addChild(aidClip);
    aidClip->setFrameHandler([aid](Clip&, int frame) { aid->visible = frame == 2; });

    cursor.setFrameHandler([ring, aidClip, aid](Clip&, int frame) {
        constexpr double HALF = CELL_SIZE / 2 - 3;
        constexpr double MARK = 16;
        Graphics& g = ring->graphics;
        g.clear();
        const bool held = frame >= 2;
        aidClip->visible = held;
        if (held) {
            PieceDrawing::setAidSymbol(*aid, frame - 2);
            g.lineStyle(9, PiecePalette::SHADOW, 0.7);
            g.drawRoundRect(-HALF, -HALF, 2 * HALF, 2 * HALF, 10);
            g.lineStyle(5, PiecePalette::MARKER);
            g.drawRoundRect(-HALF, -HALF, 2 * HALF, 2 * HALF, 10);
            g.lineStyle(3, PiecePalette::CARS[frame - 2]);
            g.drawRoundRect(-HALF + 5, -HALF + 5, 2 * HALF - 10, 2 * HALF - 10, 6);
            return;
        }
        // Four corners, each drawn twice: a dark edge under a white mark.
        const auto corners = [&g] {
            for (const double sx : {-1.0, 1.0}) {
                for (const double sy : {-1.0, 1.0}) {
                    g.moveTo(sx * HALF, sy * (HALF - MARK));
                    g.lineTo(sx * HALF, sy * HALF);
                    g.lineTo(sx * (HALF - MARK), sy * HALF);
                }
            }
        };
        g.lineStyle(8, PiecePalette::SHADOW, 0.7);
        corners();
        g.lineStyle(4, PiecePalette::MARKER);
        corners();
    });
}

}  // namespace zembra
