#include "tools/icon/IconArt.h"

#include "art/ArtLibrary.h"
#include "art/pieces/PiecePalette.h"
#include "runtime/display/Shape.h"

namespace zembra {

std::shared_ptr<Container> buildIcon() {
    auto icon = std::make_shared<Container>();
    auto tile = std::make_shared<Shape>();
    tile->graphics.noLine();
    tile->graphics.beginFill(PiecePalette::KERB);
    tile->graphics.drawRoundRect(4, 4, ICON_UNITS - 8, ICON_UNITS - 8, 24);
    tile->graphics.endFill();
    tile->graphics.beginFill(PiecePalette::ASPHALT);
    tile->graphics.drawRoundRect(10, 10, ICON_UNITS - 20, ICON_UNITS - 20, 18);
    tile->graphics.endFill();
    // The painted lines of the neighbouring bays.
    tile->graphics.lineStyle(4, PiecePalette::MARKER, 0.85);
    for (const double y : {26.0, 102.0}) {
        tile->graphics.moveTo(22, y);
        tile->graphics.lineTo(ICON_UNITS - 22, y);
    }
    icon->addChild(tile);

    // The pieces face +x with their head cell at the origin; turned to face up, they stand in
    // the middle of the tile.
    auto bay = ArtLibrary::create("GridTarget");
    bay->gotoAndStop("YELLOW");
    bay->getChildByName("numClip")->visible = false;
    bay->x = ICON_UNITS / 2;
    bay->y = 35;
    bay->rotation = -90;
    bay->scaleX = bay->scaleY = 0.78;
    icon->addChild(bay);
    auto car = ArtLibrary::create("GridCar");
    car->gotoAndStop("RED");
    car->x = ICON_UNITS / 2;
    car->y = 37;
    car->rotation = -90;
    car->scaleX = car->scaleY = 0.7;
    icon->addChild(car);
    return icon;
}

}  // namespace zembra
