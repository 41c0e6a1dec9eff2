/*
 * Gathers a lot's code into text_, has a job prove it away from the frame loop, and hands the
 * outcome to the shell for play or editing. Typing, pasting and the on-screen keys all go through
 * typeText, and a change to the text ends in edited, which drops the earlier proof. A press of
 * prove decodes the text first and starts the job only for a code that reads as a lot. While
 * verdict_ is "proving" the text is locked, so the answer belongs to the text the job was started
 * with.
 */
#include "screens/CodeFieldScreen.h"

#include <cctype>
#include <memory>

#include "art/ArtLibrary.h"
#include "art/screens/EditorArt.h"
#include "art/screens/ScreenDrawing.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "lots/LotCode.h"
#include "lots/LotProof.h"
#include "runtime/display/EventType.h"
#include "runtime/display/TextField.h"
#include "screens/EditorHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

namespace {

const char* const HINT = "Type the code, or paste it, then prove it.";


}  // namespace

CodeFieldScreen::CodeFieldScreen(EditorHost& host) : host_(host) {
    name = ScreenNames::CODE_FIELD;
    ArtLibrary::dress("CodeFieldScreen", *this);
    message_ = HINT;
    // Only the screen's own arrival counts, not an event whose target is another object.
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAdded();
    });
    addEventListener(EventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemoved();
    });
}

void CodeFieldScreen::onAdded() {
    host_.runState().levelData.currentScreen = "CodeFieldScreen";
    wire();
    // The text input may be absent; the on-screen keys wired above then still work. Erase takes
    // off one character, and any other key it reports starts the proof.
    if (const auto& input = host_.context().services.textInput) {
        input->start({.onText = [this](const std::string& text) { typeText(text); },
                      .onKey = [this](TextInput::Key key) {
                          if (key == TextInput::Key::Erase) erase();
                          else onProveClick();
                      }});
    }
    // Comes after the input has started, because refresh draws the caret only while the input is
    // active.
    refresh();
}

void CodeFieldScreen::onRemoved() {
    if (const auto& input = host_.context().services.textInput) input->stop();
    // A cancelled job never calls its done, so nothing else would end the "proving" state, and the
    // text would stay locked on the next visit.
    if (verdict_ == "proving") {
        host_.cancelLotJob();
        verdict_ = "none";
        message_ = HINT;
    }
}

void CodeFieldScreen::wire() {
    // The same object is added again on later visits; a second round of listeners would run every
    // click twice.
    if (wired_) return;
    wired_ = true;
    const auto on = [this](const char* button, void (CodeFieldScreen::*action)()) {
        child(button)->addEventListener(EventType::CLICK, [this, action](Event&) { (this->*action)(); });
    };
    on("pasteBtn", &CodeFieldScreen::onPasteClick);
    on("clearBtn", &CodeFieldScreen::onClearClick);
    on("proveBtn", &CodeFieldScreen::onProveClick);
    on("playBtn", &CodeFieldScreen::onPlayClick);
    on("editBtn", &CodeFieldScreen::onEditClick);
    for (const char c : std::string(EditorArt::CODE_KEYS)) {
        child(std::string("key_") + c)->addEventListener(EventType::CLICK, [this, c](Event&) {
            sound();
            typeText(std::string(1, c));
        });
    }
    child("key_erase")->addEventListener(EventType::CLICK, [this](Event&) {
        sound();
        erase();
    });
    child("backBtn")->addEventListener(EventType::CLICK, [this](Event&) {
        sound();
        host_.showCodeFieldOrigin();
    });
}

void CodeFieldScreen::sound() { host_.runState().sound.play(SoundTable::BUTTON_TAP); }

// Appends to what is there: letters in upper case, digits as they are, and a hyphen only after a
// character that is not a hyphen. With an empty field, "--ab c-1" becomes "ABC-1". Text beyond
// LotCode::MAX_TEXT is cut off.
void CodeFieldScreen::typeText(const std::string& text) {
    if (verdict_ == "proving") return;
    bool changed = false;
    for (const char c : text) {
        if (text_.size() >= LotCode::MAX_TEXT) break;
        // std::isalnum and std::toupper are undefined for negative values, which a plain char can
        // hold for bytes outside ASCII.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            text_ += static_cast<char>(std::toupper(u));
            changed = true;
        } else if (c == '-' && !text_.empty() && text_.back() != '-') {
            text_ += c;
            changed = true;
        }
    }
    // Input that added nothing, such as a space, leaves an earlier verdict and proof standing.
    if (changed) edited();
}

void CodeFieldScreen::erase() {
    if (verdict_ == "proving" || text_.empty()) return;
    text_.pop_back();
    edited();
}

void CodeFieldScreen::edited() {
    verdict_ = "none";
    message_ = HINT;
    // This alone withdraws the offer to play: provenCode_ keeps its old value but is read only
    // behind proven_.
    proven_.reset();
    readable_ = false;
    refresh();
}

void CodeFieldScreen::onPasteClick() {
    sound();
    const auto& clipboard = host_.context().services.clipboard;
    if (!clipboard) return;
    // The clipboard's answer may come after the screen is gone, so the callback checks this before
    // it touches a member.
    const std::weak_ptr<DisplayObject> self = weak_from_this();
    clipboard->getText([this, self](const std::string& pasted) {
        if (!self.lock()) return;
        if (pasted.empty()) {
            message_ = "The clipboard holds no text.";
            refresh();
            return;
        }
        typeText(pasted);
    });
}

void CodeFieldScreen::onClearClick() {
    sound();
    if (verdict_ == "proving") return;
    text_.clear();
    edited();
}

void CodeFieldScreen::onProveClick() {
    sound();
    if (verdict_ == "proving") return;
    const LotCode::Decoded decoded = LotCode::decode(text_);
    if (!decoded.lot) {
        verdict_ = "refused";
        message_ = "The code is refused: " + decoded.error + ".";
        readable_ = false;
        refresh();
        return;
    }
    readable_ = true;
    verdict_ = "proving";
    message_ = "Proving the lot...";
    refresh();
    const LevelRecord lot = *decoded.lot;
    // The key is written from the decoded lot rather than copied from text_, so it follows the
    // encoder's form and not the player's typing.
    const std::string code = LotCode::encode(lot).code;
    // Shared by the job and its done callback, so the result lives as long as either needs it. The
    // job holds its own copy of the lot and touches nothing of the screen.
    auto answer = std::make_shared<LotProof::Result>();
    const std::weak_ptr<DisplayObject> self = weak_from_this();
    host_.runLotJob([answer, lot] { return LotProof::proveInto(answer, lot); },
                    [this, self, answer, code] {
                        if (!self.lock()) return;
                        // From here verdict_ is no longer "proving", which unlocks the text. A lot
                        // that cannot be won leaves readable_ true, so it can still be opened in
                        // the editor.
                        verdict_ = LotProof::verdictName(answer->verdict);
                        if (answer->verdict == LotProof::Verdict::Winnable) {
                            proven_ = answer->lot;
                            provenCode_ = code;
                            message_ = "Proven: it can be won in " + std::to_string(answer->leastMoves) +
                                       (answer->leastMoves == 1 ? " move." : " moves.");
                        } else {
                            message_ = "The code's lot is refused: " + answer->why + ".";
                        }
                        refresh();
                    });
}

void CodeFieldScreen::onPlayClick() {
    sound();
    // The method is public and can be called while the play button is hidden.
    if (!proven_) return;
    GuestLot lot;
    lot.kind = GuestLot::Kind::Code;
    lot.key = provenCode_;
    lot.record = *proven_;
    host_.playGuestLot(std::move(lot));
}

void CodeFieldScreen::onEditClick() {
    sound();
    if (!readable_ || verdict_ == "proving") return;
    // An empty answer from load means the lot is in the editor; otherwise it is the reason for
    // refusal, and the screen stays.
    if (const std::string why = host_.lotEditor().load(text_); !why.empty()) {
        message_ = "The code is refused: " + why + ".";
        refresh();
        return;
    }
    host_.showLotEditor();
}

void CodeFieldScreen::refresh() {
    auto field = as<TextField>("field/codeTxt");
    // The caret shows where typing goes while the field takes text.
    const bool typing = host_.context().services.textInput && host_.context().services.textInput->active();
    field->text = text_ + (typing ? "_" : "");
    // Set back to the full size before each fitting, so that a size shrunk for a long code does
    // not stay on a shorter one.
    field->fontSize = 28;
    ScreenDrawing::shrinkToFit(*field, field->width - 10, 14);
    as<TextField>("messageTxt")->text = message_;
    child("playBtn")->visible = proven_.has_value();
    child("editBtn")->visible = readable_ && verdict_ != "proving";
}

nlohmann::json CodeFieldScreen::toJson() const {
    return {{"text", text_}, {"verdict", verdict_}, {"message", message_}, {"playable", proven_.has_value()}};
}

}  // namespace zembra
