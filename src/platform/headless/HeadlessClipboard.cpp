/*
 * Holds one string that setText replaces and getText passes to its callback before returning.
 */
#include "platform/headless/HeadlessClipboard.h"

namespace zembra {

HeadlessClipboard::HeadlessClipboard(std::shared_ptr<CallRecorder> recorder) : recorder_(std::move(recorder)) {}

void HeadlessClipboard::setText(const std::string& text) {
    if (recorder_) recorder_->record("clipboard.setText", text);
    text_ = text;
}

void HeadlessClipboard::getText(std::function<void(const std::string& text)> done) {
    if (recorder_) recorder_->record("clipboard.getText");
    // The callback gets a reference to the stored text, so calling setText inside it changes that
    // text.
    if (done) done(text_);
}

}  // namespace zembra
