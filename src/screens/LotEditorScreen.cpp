/*
 * Turns taps on the tool, colour and board buttons into edits of the LotEditor that the host
 * holds, and redraws the board, the highlights and the message from that editor. The screen itself
 * keeps just the chosen tool and colour, the message and the state of a running proof. Handlers
 * change this state first and then call say, which ends in refresh, so the picture follows the
 * model. Proving runs as a host job on a copy of the lot, and its answer counts only if the editor
 * accepts it for the revision it was started from. Testing, saving and copying all require a
 * winnable proof.
 */
#include "screens/LotEditorScreen.h"

#include <array>
#include <cmath>
#include <utility>

#include "art/ArtLibrary.h"
#include "art/screens/EditorArt.h"
#include "art/screens/ScreenDrawing.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/CarColors.h"
#include "lots/LotCode.h"
#include "lots/MadeLots.h"
#include "runtime/display/EventType.h"
#include "runtime/display/PointerEvent.h"
#include "runtime/display/TextField.h"
#include "screens/EditorHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

namespace {

using Tool = LotEditorScreen::Tool;

struct ToolInfo {
    Tool tool;
    const char* button;
    const char* name;   // as the state shows it
    // Also the switch in tapCell: any value but 0 places an obstacle, and the number is handed to
    // the editor as text, so a truck goes in as "2".
    int obstacleType;   // 0: a car or spot
};
// Drives the wiring, the highlights and the state's names, so a new tool needs an entry here and a
// child of that button name in the art.
constexpr std::array<ToolInfo, 7> TOOLS = {{{Tool::Car, "tool_car", "car", 0},
                                            {Tool::Spot, "tool_spot", "spot", 0},
                                            {Tool::Parked, "tool_parked", "parked", 1},
                                            {Tool::Truck, "tool_truck", "truck", 2},
                                            {Tool::Block, "tool_block", "block", 3},
                                            {Tool::Cone, "tool_cone", "cone", 4},
                                            {Tool::Erase, "tool_erase", "erase", 0}}};

// A tool without an entry falls back to the first one, the car, so the reference is valid for
// every value.
const ToolInfo& infoOf(Tool tool) {
    for (const ToolInfo& t : TOOLS)
        if (t.tool == tool) return t;
    return TOOLS.front();
}

constexpr double CODE_SIZE = 22;   // as drawn; a long code is made smaller to fit
const char* const HINT = "Tap a colour and a piece, then a cell of the lot. Tap a placed piece to turn it.";

// Makes an editor's or store's reason fit for display: "no room" becomes "No room." An empty text
// stays empty, a final full stop is not doubled, and a first character outside a to z is left
// alone.
std::string sentence(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

std::string verdictText(const LotProof::Result& proof) {
    switch (proof.verdict) {
        case LotProof::Verdict::Winnable:
            return "Proven: it can be won in " + std::to_string(proof.leastMoves) +
                   (proof.leastMoves == 1 ? " move" : " moves") + ", so that is its budget.";
        case LotProof::Verdict::Unwinnable:
        case LotProof::Verdict::Crowded:
            return "It cannot be won: " + proof.why + ".";
        case LotProof::Verdict::GaveUp:
            return "Not proven: " + proof.why + ".";
        case LotProof::Verdict::Invalid:
            return "Not a lot yet: " + proof.why + ".";
    }
    // Reached by a verdict that no case takes: its reason is shown without an introduction.
    return sentence(proof.why);
}


// Frames count from 1, so the colour at index 0 gives 1 and the one at index 3 gives 4. An unknown
// colour shows as the first.
int colourFrame(const std::string& colour) {
    for (std::size_t i = 0; i < CarColors::ALL.size(); ++i)
        if (CarColors::ALL[i] == colour) return static_cast<int>(i) + 1;
    return 1;
}

}  // namespace

LotEditorScreen::LotEditorScreen(EditorHost& host) : host_(host) {
    name = ScreenNames::LOT_EDITOR;
    // The art has to be in place before the lookups below, since they find the board and its
    // pieces by name among the children it adds.
    ArtLibrary::dress("LotEditorScreen", *this);
    board_ = as<Clip>("board");
    pieces_ = board_->as<Container>("pieces");
    message_ = HINT;
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        // Only the screen's own arrival counts; an event whose target is some other object is
        // passed over.
        if (e.target() == this) onAdded();
    });
    addEventListener(EventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemoved();
    });
}

const std::string& LotEditorScreen::message() const { return message_; }

// Runs on each arrival. The buttons are wired once, but the redraw is repeated because the editor
// belongs to the host and may have changed while the screen was away.
void LotEditorScreen::onAdded() {
    host_.runState().levelData.currentScreen = "LotEditorScreen";
    wire();
    refresh();
}

void LotEditorScreen::onRemoved() {
    // A proof nobody waits for is stopped; the lot keeps no verdict from it.
    if (!proving_) return;
    host_.cancelLotJob();
    proving_ = false;
    // Set without a redraw, as the screen is leaving; refresh in the next onAdded puts it on show.
    message_ = "The proof was stopped when you left. Prove it again.";
}

void LotEditorScreen::wire() {
    // A second round of listeners would make each click act twice, so one tap on gridMore would
    // grow the lot by 2.
    if (wired_) return;
    wired_ = true;
    const auto on = [this](const std::string& button, std::function<void()> action) {
        child(button)->addEventListener(EventType::CLICK, [action = std::move(action)](Event&) { action(); });
    };
    for (const ToolInfo& t : TOOLS) on(t.button, [this, tool = t.tool] { chooseTool(tool); });
    // Each handler owns a string copy of its colour, so it doesn't depend on the loop variable
    // after wiring.
    for (const std::string_view colour : CarColors::ALL) {
        on("colour_" + std::string(colour), [this, c = std::string(colour)] { chooseColour(c); });
    }
    on("gridLess", [this] { changeGridSize(-1); });
    on("gridMore", [this] { changeGridSize(1); });
    on("proveBtn", [this] { onProveClick(); });
    on("testBtn", [this] { onTestClick(); });
    on("saveBtn", [this] { onSaveClick(); });
    on("copyBtn", [this] { onCopyClick(); });
    on("codeBtn", [this] { onCodeClick(); });
    on("madeLotsBtn", [this] {
        sound();
        host_.showMadeLots();
    });
    on("backBtn", [this] {
        sound();
        host_.showGameModeScreen();
    });
    board_->addEventListener(EventType::CLICK, [this](Event& e) {
        // Only a pointer event carries a position to turn into a cell; any other click on the
        // board does nothing.
        if (const auto* p = dynamic_cast<const PointerEvent*>(&e)) onBoardClick(p->stageX(), p->stageY());
    });
}

void LotEditorScreen::sound() { host_.runState().sound.play(SoundTable::BUTTON_TAP); }

// Redraws everything as well as the message, so callers finish their changes to the tool, colour
// or lot before they call it.
void LotEditorScreen::say(std::string text) {
    message_ = std::move(text);
    refresh();
}

void LotEditorScreen::chooseTool(Tool tool) {
    sound();
    tool_ = tool;
    say(tool == Tool::Erase ? "Tap a piece to take it off." : HINT);
}

void LotEditorScreen::chooseColour(const std::string& colour) {
    sound();
    if (!CarColors::isColorName(colour)) return;
    colour_ = colour;
    // Obstacles and the eraser have no colour, so picking one while they are active switches to
    // the car; a spot tool stays as it is.
    if (tool_ != Tool::Car && tool_ != Tool::Spot) tool_ = Tool::Car;
    say(HINT);
}

void LotEditorScreen::onBoardClick(double stageX, double stageY) {
    const int n = host_.lotEditor().gridSize();
    const Point local = board_->globalToLocal({stageX, stageY});
    const double cell = EditorArt::BOARD_SIZE / n;
    // Rounded down rather than cut: a tap 0.2 of a cell left of the board gives -1 and is refused,
    // where a plain cast would give 0 and hit the first column. A tap 2.5 cells in gives column 2.
    const int column = static_cast<int>(std::floor(local.x / cell));
    const int row = static_cast<int>(std::floor(local.y / cell));
    if (column < 0 || row < 0 || column >= n || row >= n) return;
    tapCell(column, row);
}

// An occupied cell is turned whatever piece tool is chosen, and only an empty one takes a new
// piece. An empty reason means the edit was made.
void LotEditorScreen::tapCell(int column, int row) {
    if (proving_) return;   // the lot stays as it is being proven
    LotEditor& editor = host_.lotEditor();
    std::string why;
    if (tool_ == Tool::Erase) {
        why = editor.remove(column, row);
    } else if (editor.hasPieceAt(column, row)) {
        why = editor.turn(column, row);
    } else {
        const ToolInfo& info = infoOf(tool_);
        const LotEditor::Kind kind = info.obstacleType ? LotEditor::Kind::Obstacle
                                     : tool_ == Tool::Car ? LotEditor::Kind::Car
                                                          : LotEditor::Kind::Spot;
        const std::string what = info.obstacleType ? std::to_string(info.obstacleType) : colour_;
        // The first way round that fits: a piece by the edge turns away from it.
        for (int angle = 0; angle < 4; ++angle) {
            const std::string refused = editor.place(kind, what, column, row, angle);
            if (refused.empty()) {
                why.clear();
                break;
            }
            // If all four ways are refused, the reason for the unturned piece is the one shown. If
            // angle 0 is refused but angle 1 fits, the success above clears that reason again.
            if (angle == 0) why = refused;
        }
        if (why.empty() && tool_ == Tool::Car) {
            tool_ = Tool::Spot;   // a car wants its spot next
        } else if (why.empty() && tool_ == Tool::Spot) {
            // With the pair complete, the next car takes the first colour in the list that no car
            // on the lot has. When every colour is in use, the present one stays.
            tool_ = Tool::Car;
            for (const std::string_view c : CarColors::ALL) {
                const auto& cars = editor.lot().cars;
                if (std::none_of(cars.begin(), cars.end(), [c](const PieceRecord& p) { return p.color == c; })) {
                    colour_ = std::string(c);
                    break;
                }
            }
        }
    }
    sound();
    say(why.empty() ? std::string(HINT) : sentence(why));
}

void LotEditorScreen::changeGridSize(int by) {
    sound();
    if (proving_) return;
    LotEditor& editor = host_.lotEditor();
    // Counts afresh at each call, so the total before the resize can be compared with the one
    // after: 5 pieces and then 3 means that some were taken off.
    const auto pieces = [&editor] {
        const LevelRecord& lot = editor.lot();
        return lot.cars.size() + lot.targets.size() + lot.obstacles.size();
    };
    const std::size_t before = pieces();
    const std::string why = editor.setGridSize(editor.gridSize() + by);
    if (!why.empty()) say(sentence(why));
    else say(pieces() < before ? "The pieces that no longer fit were taken off." : HINT);
}

// Starts a proof and returns at once; the second function given to runLotJob handles the answer.
// With thenTest set, a winnable answer leads straight into a test. Callers check proving_ first,
// so that two proofs are not started together.
void LotEditorScreen::prove(bool thenTest) {
    LotEditor& editor = host_.lotEditor();
    // An empty code means the lot cannot be written down yet, and the editor fills in the reason;
    // no job is started.
    if (std::string why; editor.code(&why).empty()) {
        say("Not a lot yet: " + why + ".");
        return;
    }
    proving_ = true;
    say("Proving the lot...");
    const int revision = editor.revision();
    // The job works on this copy, and the revision beside it lets the editor tell later whether
    // the lot is still the same.
    const LevelRecord lot = editor.lot();
    // Shared by both functions: the job writes the result into it and the second one reads it, so
    // it lives as long as either needs it.
    auto answer = std::make_shared<LotProof::Result>();
    const std::weak_ptr<DisplayObject> self = weak_from_this();
    host_.runLotJob([answer, lot] { return LotProof::proveInto(answer, lot); },
                    [this, self, answer, revision, thenTest] {
                        // The screen may be gone by the time the answer arrives. This check has to
                        // come before any member is touched.
                        if (!self.lock()) return;
                        proving_ = false;
                        LotEditor& model = host_.lotEditor();
                        if (!model.adoptProof(*answer, revision)) {
                            say("The lot changed while it was being proven. Prove it again.");
                            return;
                        }
                        // Ties the message to the lot as it stands after the proof was adopted;
                        // refresh drops the verdict once the revision moves on.
                        verdictRevision_ = model.revision();
                        say(verdictText(*answer));
                        if (thenTest && answer->verdict == LotProof::Verdict::Winnable) host_.testLot(model.lot());
                    });
}

void LotEditorScreen::onProveClick() {
    sound();
    if (!proving_) prove(false);
}

// A proof already held is reused: a winnable one starts the test at once, and any other just has
// its verdict shown again without a new run.
void LotEditorScreen::onTestClick() {
    sound();
    if (proving_) return;
    const auto& proof = host_.lotEditor().proof();
    if (proof && proof->verdict == LotProof::Verdict::Winnable) {
        host_.testLot(host_.lotEditor().lot());
    } else if (proof) {
        verdictRevision_ = host_.lotEditor().revision();
        say(verdictText(*proof));
    } else {
        prove(true);   // a test needs the budget and the valet's way: proven first
    }
}

void LotEditorScreen::onSaveClick() {
    sound();
    if (proving_) return;
    LotEditor& editor = host_.lotEditor();
    const auto& proof = editor.proof();
    if (!proof || proof->verdict != LotProof::Verdict::Winnable) {
        say("Prove the lot first: only a lot that can be won is kept.");
        return;
    }
    const Services& services = host_.context().services;
    MadeLots made(services.stores ? services.stores->open(MadeLots::STORE_NAME) : nullptr, services.log);
    std::string why = made.add(editor.code(), proof->leastMoves);
    // Written out only if the lot was accepted, so a refusal by add keeps its own reason and the
    // store is left alone.
    if (why.empty() && !made.flush()) why = "the store of made lots could not be written";
    say(why.empty() ? "Kept among your lots (" + std::to_string(made.entries().size()) + " of " +
                          std::to_string(MadeLots::MAX_LOTS) + ")."
                    : sentence(why));
}

void LotEditorScreen::onCopyClick() {
    sound();
    const auto& proof = host_.lotEditor().proof();
    const std::string code = host_.lotEditor().code();
    const auto& clipboard = host_.context().services.clipboard;
    // Leaves without a message if there is no winnable proof, no code or no clipboard to write to.
    if (!proof || proof->verdict != LotProof::Verdict::Winnable || code.empty() || !clipboard) return;
    clipboard->setText(code);
    say("The code is copied: paste it anywhere to share the lot.");
}

void LotEditorScreen::onCodeClick() {
    sound();
    host_.showCodeField();
}

void LotEditorScreen::refresh() {
    const LotEditor& editor = host_.lotEditor();
    const LevelRecord& lot = editor.lot();
    const int n = lot.gridXY;
    // The smallest grid is frame 1, so a lot two cells wider than that shows frame 3.
    board_->gotoAndStop(n - EditorArt::MIN_GRID + 1);
    as<TextField>("gridTxt")->text = std::to_string(n) + " x " + std::to_string(n);
    // The pieces are rebuilt from the lot each time, so no piece clip outlives a redraw and none
    // should be held elsewhere.
    pieces_->removeChildren();
    const double cell = EditorArt::BOARD_SIZE / n;
    const auto show = [&](const PieceRecord& p, int frame) {
        auto piece = ArtLibrary::create("LotPiece");
        piece->name = "piece_" + std::to_string(p.posX) + "_" + std::to_string(p.posY);
        piece->gotoAndStop(frame);
        // The half puts the piece at the middle of its cell: column 2 with cells of 50 gives x
        // 125.
        piece->x = (p.posX + 0.5) * cell;
        piece->y = (p.posY + 0.5) * cell;
        piece->scaleX = piece->scaleY = cell / EditorArt::PIECE_CELL;
        piece->rotation = 90.0 * p.angle;
        pieces_->addChild(piece);
    };
    // Both bases are the first frame of their group, hence the minus 1: obstacle type 1 lands on
    // the base itself and type 4 three frames on.
    for (const PieceRecord& o : lot.obstacles) show(o, EditorArt::OBSTACLE_FRAMES + o.type - 1);
    for (const PieceRecord& t : lot.targets) show(t, EditorArt::SPOT_FRAMES + colourFrame(t.color) - 1);
    for (const PieceRecord& c : lot.cars) show(c, colourFrame(c.color));

    for (const ToolInfo& t : TOOLS) as<Clip>(t.button)->gotoAndStop(t.tool == tool_ ? 2 : 1);
    // With an obstacle or the eraser chosen no colour is lit, though colour_ is kept for the next
    // car or spot.
    const bool colourShown = tool_ == Tool::Car || tool_ == Tool::Spot;
    for (const std::string_view c : CarColors::ALL) {
        as<Clip>("colour_" + std::string(c))->gotoAndStop(colourShown && c == colour_ ? 2 : 1);
    }
    const auto& proof = editor.proof();
    const bool proven = proof && proof->verdict == LotProof::Verdict::Winnable;
    // A verdict belongs to the lot as it was proven: any change since (here or by the runner)
    // takes it off.
    if (verdictRevision_ >= 0 && verdictRevision_ != editor.revision()) {
        message_ = HINT;
        verdictRevision_ = -1;
    }
    as<TextField>("messageTxt")->text = message_;
    auto code = as<TextField>("codeTxt");
    code->text = proven ? editor.code() : "";
    // Set back to full size before fitting, or a short code would keep the small type of a long
    // one shown earlier.
    code->fontSize = CODE_SIZE;
    ScreenDrawing::shrinkToFit(*code, code->width, 11);
    child("copyBtn")->visible = proven;
}

nlohmann::json LotEditorScreen::toJson() const {
    return {{"tool", infoOf(tool_).name}, {"colour", colour_}, {"message", message_}, {"proving", proving_}};
}

}  // namespace zembra
