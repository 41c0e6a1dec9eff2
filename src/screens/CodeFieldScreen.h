// The field where a lot's code comes in: typed (through the platform's text input, which listens
// only while the field is up, or on the field's own keys, for a touch screen without a keyboard),
// pasted from the clipboard, then proven by the game itself away
// from the frame loop, and offered to play only once it can be won. A refused code, or a lot that
// cannot be won, says why in the same words as the command line. The field keeps only the
// characters a code may hold, and never more than a code can be long.
//
// One object for the run, so a code typed before a visit to the editor is still there.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "board/LevelRecord.h"
#include "runtime/display/Clip.h"
#include "runtime/services/TextInput.h"

namespace zembra {

class EditorHost;

class CodeFieldScreen : public Clip {
public:
    explicit CodeFieldScreen(EditorHost& host);

    // Adds typed or pasted text; what cannot be part of a code is left out.
    void typeText(const std::string& text);
    void erase();
    void onPasteClick();
    void onClearClick();
    void onProveClick();
    void onPlayClick();
    void onEditClick();

    const std::string& text() const { return text_; }
    // The runner's view: text, verdict (none, refused, proving, or the proof's), message.
    nlohmann::json toJson() const;

    const char* typeName() const override { return "CodeFieldScreen"; }

private:
    void onAdded();
    void onRemoved();
    void wire();
    void refresh();
    // The text changed: an earlier verdict no longer holds.
    void edited();
    void sound();

    EditorHost& host_;
    bool wired_ = false;
    std::string text_;
    std::string verdict_ = "none";
    std::string message_;
    std::optional<LevelRecord> proven_;   // the lot proven winnable, ready to play
    std::string provenCode_;
    bool readable_ = false;               // the text reads as a lot (the editor can open it)
};

}  // namespace zembra
