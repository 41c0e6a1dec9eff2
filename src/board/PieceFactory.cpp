/*
 * Builds the board's display objects and returns them placed but not yet added to a parent.
 * Targets, cars and obstacles take the same path: create the object, attach the log, give it its
 * colour or type, call init() with cell, length and turn. The number and aid marks are set last,
 * since some of them depend on the turn. The overloads taking a PieceRecord unpack it and forward
 * to the ones taking plain values, so both routes build the same piece.
 */
#include "board/PieceFactory.h"

#include "art/ArtLibrary.h"
#include "board/GridCore.h"

namespace zembra {

std::shared_ptr<GridTarget> PieceFactory::createTarget(int gridX, int gridY, int gridLength, int rotationAngle,
                                                       const std::string& targetSkin, bool showNumbers,
                                                       const PieceSettings& settings) {
    auto target = GridTarget::create();
    // The log goes in before the colour and the placing, so that a value either cannot take can
    // already be reported.
    target->logSink = settings.log;
    target->setColor(targetSkin);
    target->init(gridX, gridY, gridLength, rotationAngle);
    target->numClip->visible = showNumbers;
    target->numClip->rotation = GridTarget::numberRotation(target->angle);
    target->aidClip->gotoAndStop(settings.colourAid ? 2 : 1);
    target->aidClip->rotation = GridTarget::numberRotation(target->angle);
    return target;
}

// Copies the spot's frame, place, scale and rotation once, so the mark does not follow a spot
// changed afterwards. Call it on a spot that is already set up.
std::shared_ptr<Clip> PieceFactory::createSpotMark(const GridTarget& target, const PieceSettings& settings) {
    auto mark = ArtLibrary::create("GridSpotMark");
    mark->name = "spotMark_" + target.color;
    mark->gotoAndStop(target.currentFrame());
    mark->x = target.x;
    mark->y = target.y;
    mark->scaleX = target.scaleX;
    mark->scaleY = target.scaleY;
    mark->rotation = target.rotation;
    // The mark as a whole carries the spot's rotation, so the shape inside needs its own turn to
    // stay upright. The art must hold a child clip named "shape".
    mark->as<Clip>("shape")->rotation = GridTarget::numberRotation(target.angle);
    mark->visible = settings.colourAid;
    return mark;
}

std::shared_ptr<GridCar> PieceFactory::createCar(int gridX, int gridY, int gridLength, int rotationAngle,
                                                 const std::string& carSkin, bool showNumbers,
                                                 const PieceSettings& settings) {
    auto car = GridCar::create();
    car->logSink = settings.log;
    car->setColor(carSkin);
    car->init(gridX, gridY, gridLength, rotationAngle);
    car->keepMarksUpright();
    car->clip->gotoAndStop(showNumbers ? 2 : 1);
    car->aidClip->gotoAndStop(settings.colourAid ? 2 : 1);
    return car;
}

std::shared_ptr<GridObstacle> PieceFactory::createObstacle(int gridX, int gridY, int /*gridLength*/,
                                                           int rotationAngle, int obstacleType,
                                                           const PieceSettings& settings) {
    auto obstacle = GridObstacle::create();
    obstacle->logSink = settings.log;
    // Both variants are in place before setType() and init() run, so that either call can draw on
    // them.
    obstacle->carVariant = settings.carVariant;
    obstacle->truckVariant = settings.truckVariant;
    obstacle->setType(obstacleType);
    obstacle->init(gridX, gridY, GridObstacle::lengthForType(obstacleType), rotationAngle);
    return obstacle;
}

std::shared_ptr<Clip> PieceFactory::createPlus(int i, int j) {
    auto plus = ArtLibrary::create("GridSquare");
    plus->name = "plus_" + std::to_string(i) + "_" + std::to_string(j);
    // i is the column and j the row: "plus_2_3" stands at x = 2 * gridW, y = 3 * gridH.
    plus->x = i * GridCore::gridW;
    plus->y = j * GridCore::gridH;
    plus->scaleX = plus->scaleY = GridCore::gridScaleRatio;
    return plus;
}

std::shared_ptr<Clip> PieceFactory::createBackground() {
    auto background = ArtLibrary::create("GridBG");
    background->name = "gridBG";
    return background;
}

std::shared_ptr<GridTarget> PieceFactory::createTarget(const PieceRecord& entry, bool showNumbers,
                                                       const PieceSettings& settings) {
    return createTarget(entry.posX, entry.posY, entry.gridLength, entry.angle, entry.color, showNumbers, settings);
}

std::shared_ptr<GridCar> PieceFactory::createCar(const PieceRecord& entry, bool showNumbers,
                                                 const PieceSettings& settings) {
    return createCar(entry.posX, entry.posY, entry.gridLength, entry.angle, entry.color, showNumbers, settings);
}

std::shared_ptr<GridObstacle> PieceFactory::createObstacle(const PieceRecord& entry, const PieceSettings& settings) {
    return createObstacle(entry.posX, entry.posY, entry.gridLength, entry.angle, entry.type, settings);
}

}  // namespace zembra
