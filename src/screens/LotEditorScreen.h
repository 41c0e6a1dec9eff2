// The lot editor on screen, touch first: tap a piece or tool below the board, then a cell; a tap
// on a placed piece turns it, the eraser takes it off. The lot itself is the host's editor model
// (the runner's `editor` steps change the same one); this screen only shows it and turns taps
// into edits. "Prove" runs the proof away from the frame loop and says the verdict in plain
// words, then shows the code of a winnable lot with a copy button; "Test" plays the proven lot
// on the real board and every way off that board comes back here; "Save" keeps it among the
// made lots with its budget.
//
// One object for the run: a test play or a visit to the code field comes back to the same tool,
// colour and message. Leaving the screen stops a proof still running.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"

namespace zembra {

class EditorHost;

class LotEditorScreen : public Clip {
public:
    enum class Tool { Car, Spot, Parked, Truck, Block, Cone, Erase };

    explicit LotEditorScreen(EditorHost& host);

    void chooseTool(Tool tool);
    void chooseColour(const std::string& colour);
    // A tap on the board's cell (column, row).
    void tapCell(int column, int row);
    void changeGridSize(int by);
    void onProveClick();
    void onTestClick();
    void onSaveClick();
    void onCopyClick();
    void onCodeClick();

    bool proving() const { return proving_; }
    const std::string& message() const;
    // What the runner's state shows of the screen: tool, colour, message, proving.
    nlohmann::json toJson() const;

    const char* typeName() const override { return "LotEditorScreen"; }

private:
    void onAdded();
    void onRemoved();
    void wire();
    void onBoardClick(double stageX, double stageY);
    // Shows the model as it stands: grid, pieces, the proof's verdict and the code.
    void refresh();
    void say(std::string text);
    void prove(bool thenTest);
    void sound();

    EditorHost& host_;
    bool wired_ = false;
    Tool tool_ = Tool::Car;
    std::string colour_ = "RED";
    std::string message_;
    bool proving_ = false;
    int verdictRevision_ = -1;   // the lot's revision the message's verdict is of; -1: none
    std::shared_ptr<Clip> board_;
    std::shared_ptr<Container> pieces_;
};

}  // namespace zembra
