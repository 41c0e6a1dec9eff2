/*
 * Draws the four obstacle kinds from vector shapes and shows one at a time, chosen by the obstacle
 * clip's frame. The four parts are built once per obstacle and kept by its frame handler, which
 * attaches the wanted one and detaches the rest. The parked car and the truck are clips with
 * frames of their own, which pick a paint colour and redraw only the body. Frames count from 1, so
 * each table lookup subtracts 1.
 */
#include "art/pieces/ObstacleArt.h"

#include <memory>
#include <vector>

#include "art/pieces/PieceDrawing.h"
#include "art/pieces/PiecePalette.h"

namespace zembra {

namespace {

std::shared_ptr<Clip> parkedCar() {
    auto car = std::make_shared<Clip>(ObstacleArt::CAR_VARIANTS);
    car->name = "car";
    car->addChild(PieceDrawing::footprint(-90, -30, 120, 60));
    auto under = std::make_shared<Shape>();
    PieceDrawing::drawShadow(under->graphics, -86, 26);
    PieceDrawing::drawWheels(under->graphics, 2, -72);
    car->addChild(under);
    auto body = std::make_shared<Shape>();
    body->name = "body";
    car->addChild(body);
    auto details = std::make_shared<Shape>();
    PieceDrawing::drawCarDetails(details->graphics);
    car->addChild(details);
    // The handler holds the body and not the car, which would otherwise own itself through its
    // handler and never be freed. Frame 1 takes colour 0, and frame CAR_VARIANTS the last one
    // used, so PARKED_CARS needs at least that many entries.
    car->setFrameHandler([body](Clip&, int frame) {
        body->graphics.clear();
        PieceDrawing::drawCarBody(body->graphics, PiecePalette::PARKED_CARS[frame - 1]);
    });
    return car;
}

// Paints from the bottom up: shadow, wheels, cargo box, cab, then glass and lights. Later shapes
// cover earlier ones, so the order is part of the picture.
void drawTruck(Graphics& g, std::uint32_t cab, std::uint32_t box) {
    PieceDrawing::drawShadow(g, -146, 26);
    g.noLine();
    g.beginFill(PiecePalette::TYRE);
    // The wheels span y -26..-18 and 18..26 while the box drawn over them ends at -24 and 24, so
    // only 2 units of tyre show on each side of it.
    for (double wx : {-134.0, -112.0, -40.0, 4.0}) {
        g.drawRoundRect(wx, -26, 18, 8, 3);
        g.drawRoundRect(wx, 18, 18, 8, 3);
    }
    g.endFill();
    // Cargo box over the two rear cells, cab in the head cell.
    g.lineStyle(2, PiecePalette::shade(box, -0.35));
    g.beginFill(box);
    g.drawRoundRect(-146, -24, 136, 48, 5);
    g.endFill();
    g.lineStyle(1, PiecePalette::shade(box, -0.18));
    for (double rx : {-124.0, -100.0, -76.0, -52.0, -28.0}) {
        g.moveTo(rx, -20);
        g.lineTo(rx, 20);
    }
    g.lineStyle(2, PiecePalette::shade(cab, -0.35));
    g.beginFill(cab);
    g.drawRoundRect(-6, -22, 32, 44, 9);
    g.endFill();
    g.noLine();
    g.beginFill(PiecePalette::GLASS);
    g.drawRoundRect(10, -17, 9, 34, 3);
    g.endFill();
    g.beginFill(PiecePalette::HEADLIGHT);
    g.drawRoundRect(21, -19, 5, 8, 2);
    g.drawRoundRect(21, 11, 5, 8, 2);
    g.endFill();
}

std::shared_ptr<Clip> truck() {
    auto truck = std::make_shared<Clip>(ObstacleArt::TRUCK_VARIANTS);
    truck->name = "truck";
    truck->addChild(PieceDrawing::footprint(-150, -30, 180, 60));
    auto art = std::make_shared<Shape>();
    art->name = "body";
    truck->addChild(art);
    truck->setFrameHandler([art](Clip&, int frame) {
        // Without the clear, each change of variant would pile another truck onto the old drawing.
        art->graphics.clear();
        drawTruck(art->graphics, PiecePalette::TRUCK_CABS[frame - 1], PiecePalette::TRUCK_BOXES[frame - 1]);
    });
    return truck;
}

std::shared_ptr<Shape> block() {
    auto block = std::make_shared<Shape>();
    block->name = "block";
    Graphics& g = block->graphics;
    g.noLine();
    g.beginFill(PiecePalette::SHADOW, 0.22);
    g.drawRoundRect(-22, -20, 48, 48, 6);
    g.endFill();
    g.lineStyle(2, PiecePalette::shade(PiecePalette::CONCRETE, -0.35));
    g.beginFill(PiecePalette::CONCRETE);
    g.drawRoundRect(-25, -25, 50, 50, 6);
    g.endFill();
    // Hazard stripes across the top face.
    g.lineStyle(6, PiecePalette::HAZARD);
    // Each stripe slants 16 units to the right on its way down: the one at -14 runs from x -22 to
    // -6, the one at 14 from 6 to 22, so their centre lines stay inside the face's -25..25.
    for (double s : {-14.0, 0.0, 14.0}) {
        g.moveTo(s - 8, -16);
        g.lineTo(s + 8, 16);
    }
    return block;
}

std::shared_ptr<Shape> cone() {
    auto cone = std::make_shared<Shape>();
    cone->name = "decoration";
    Graphics& g = cone->graphics;
    g.noLine();
    g.beginFill(PiecePalette::SHADOW, 0.22);
    g.drawCircle(3, 4, 15);
    g.endFill();
    g.beginFill(PiecePalette::shade(PiecePalette::CONE, -0.3));
    g.drawRoundRect(-15, -15, 30, 30, 5);
    g.endFill();
    // Circles of radius 11, 7 and 4 are laid over each other from large to small, which leaves a
    // white ring between 4 and 7.
    g.beginFill(PiecePalette::CONE);
    g.drawCircle(0, 0, 11);
    g.endFill();
    g.beginFill(0xFFFFFF);
    g.drawCircle(0, 0, 7);
    g.endFill();
    g.beginFill(PiecePalette::CONE);
    g.drawCircle(0, 0, 4);
    g.endFill();
    return cone;
}

}  // namespace

void ObstacleArt::buildGridObstacle(Clip& obstacle) {
    obstacle.setTotalFrames(4);
    obstacle.cacheAsBitmap = true;
    // The order is the frame numbering: index 0 is frame 1. A new kind needs both an entry here
    // and a higher frame total above.
    const std::vector<std::shared_ptr<DisplayObject>> parts = {parkedCar(), truck(), block(), cone()};
    obstacle.setFrameHandler([parts](Clip& clip, int frame) {
        const std::shared_ptr<DisplayObject>& part = parts[static_cast<std::size_t>(frame - 1)];
        for (const std::shared_ptr<DisplayObject>& other : parts) {
            // A detached part stays alive in the handler's list, so it can be attached again
            // without being rebuilt. The parent checks make a repeated frame change nothing.
            if (other != part && other->parent() == &clip) clip.removeChild(other);
        }
        if (part->parent() != &clip) clip.addChild(part);
    });
}

}  // namespace zembra
