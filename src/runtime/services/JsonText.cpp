/*
 * Feeds nlohmann's event parser into a Streamer, which keeps just enough state to know whether it
 * stands in a taken, skipped or entered value. Outside a taken or skipped value, each new value is
 * put to the chooser; a taken one is built by a DomSink and a handled one goes to the caller's
 * sink until it ends, and then it is handed over. An event method that returns false stops the
 * parse, and answer() words the verdict from what the Streamer noted. parse() is the same run with
 * the root taken whole.
 */
#include "runtime/services/JsonText.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_set>
#include <utility>

namespace zembra {

namespace {

using nlohmann::json;

// The library's tree builder behind the abstract event interface, so a taken value and a handled
// one go through the same door.
class DomSink : public nlohmann::json_sax<json> {
public:
    DomSink(json& root, bool refuseDuplicateKeys) : dom_(root, false), checkKeys_(refuseDuplicateKeys) {}
    bool null() override { return dom_.null(); }
    bool boolean(bool v) override { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) override { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) override { return dom_.number_float(v, s); }
    bool string(string_t& v) override { return dom_.string(v); }
    bool binary(binary_t& v) override { return dom_.binary(v); }
    bool start_object(std::size_t n) override {
        if (checkKeys_) keys_.emplace_back();
        return dom_.start_object(n);
    }
    // Only the innermost open object's set is consulted, so {"a":{"a":1}} passes while
    // {"a":1,"a":2} stops at the second a.
    bool key(string_t& k) override {
        if (checkKeys_ && !keys_.back().insert(k).second) {
            duplicate_ = k;
            return false;
        }
        return dom_.key(k);
    }
    bool end_object() override {
        if (checkKeys_) keys_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) override { return dom_.start_array(n); }
    bool end_array() override { return dom_.end_array(); }
    // Syntax errors reach the Streamer, which keeps their text and does not pass them on to its
    // sink.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    // The key that was given twice, when that stopped the parse.
    const std::optional<std::string>& duplicate() const { return duplicate_; }

private:
    nlohmann::detail::json_sax_dom_parser<json> dom_;
    bool checkKeys_;
    std::vector<std::unordered_set<std::string>> keys_;   // per open object, the keys seen
    std::optional<std::string> duplicate_;
};

// Routes the parser's events: into a tree for a taken value, past a skipped one, and through an
// entered object while keeping its path of keys.
class Streamer {
public:
    using value_t = json::value_t;

    Streamer(const JsonText::Options& options, const JsonText::Chooser& choose, const JsonText::Taker& take,
             const JsonText::Handler& handler)
        : options_(options), choose_(choose), take_(take), handler_(handler) {}

    // The lambda reads sink_ only when it runs, which is after visit() has set it; binding the
    // sink at the call would catch a null pointer for a value just being taken.
    bool null() { return scalar(value_t::null, [&] { return sink_->null(); }); }
    bool boolean(bool v) { return scalar(value_t::boolean, [&] { return sink_->boolean(v); }); }
    bool number_integer(json::number_integer_t v) {
        return scalar(value_t::number_integer, [&] { return sink_->number_integer(v); });
    }
    // Converted before the chooser is asked, so chooser and sink see the same kind: 5 becomes
    // number_integer, while 9223372036854775808 is one past the signed range and stays unsigned.
    bool number_unsigned(json::number_unsigned_t v) {
        if (options_.signedIntegers && v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return number_integer(static_cast<json::number_integer_t>(v));
        return scalar(value_t::number_unsigned, [&] { return sink_->number_unsigned(v); });
    }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return scalar(value_t::number_float, [&] { return sink_->number_float(v, s); });
    }
    bool string(json::string_t& v) { return scalar(value_t::string, [&] { return sink_->string(v); }); }
    bool binary(json::binary_t& v) { return scalar(value_t::binary, [&] { return sink_->binary(v); }); }
    bool start_object(std::size_t n) { return open(value_t::object, [&] { return sink_->start_object(n); }); }
    bool start_array(std::size_t n) { return open(value_t::array, [&] { return sink_->start_array(n); }); }
    bool end_object() { return close([&] { return sink_->end_object(); }); }
    bool end_array() { return close([&] { return sink_->end_array(); }); }
    bool key(json::string_t& k) {
        if (sink_ != nullptr) return sink_->key(k) || noteDuplicate();
        if (skipping_ == 0) key_ = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    const std::string& error() const { return error_; }
    const std::optional<std::string>& duplicate() const { return duplicate_; }

private:
    // What to do with a value starting here, outside any taken value.
    JsonText::Visit visit(value_t kind) {
        std::vector<std::string> at = path_;
        // Outside taken and skipped values the open containers are all entered objects, so any
        // depth above 0 means key_ names this value; the root has no key and gets an empty path.
        if (depth_ > 0) at.push_back(key_);
        JsonText::Visit v = choose_(at, kind);
        if (v == JsonText::Visit::Handle && handler_.sink == nullptr) v = JsonText::Visit::Skip;
        if (v == JsonText::Visit::Take || v == JsonText::Visit::Handle) {
            if (v == JsonText::Visit::Take) {
                taken_.emplace();
                dom_.emplace(*taken_, options_.refuseDuplicateKeys);
                sink_ = &*dom_;
            } else {
                // dom_ stays empty here, which is how handOver() tells a handled value from a
                // taken one.
                sink_ = handler_.sink;
            }
            takenAt_ = std::move(at);
            // The depth before the value opens, so close() is back at this number exactly when the
            // value's own bracket closes.
            takenDepth_ = depth_;
            // Both kinds forward events from here on, so the callers need to test for Take alone.
            v = JsonText::Visit::Take;
        } else if (v == JsonText::Visit::Enter && kind == value_t::object) {
            // The root adds no key to path_, and close() must know that to pop only what was
            // pushed.
            entered_.push_back(depth_ > 0);
            if (depth_ > 0) path_.push_back(key_);
        } else {
            v = JsonText::Visit::Skip;
        }
        return v;
    }

    void handOver() {
        // Cleared first, so the next event is put to the chooser again instead of being forwarded.
        sink_ = nullptr;
        if (!dom_) {
            if (handler_.done) handler_.done(takenAt_);
            return;
        }
        // The builder refers to *taken_, so it goes before the value is moved out and the storage
        // is emptied.
        dom_.reset();
        json value = std::move(*taken_);
        taken_.reset();
        if (take_) take_(takenAt_, std::move(value));
    }

    bool noteDuplicate() {
        // Only the Streamer's own builder reports a duplicate; a refusal by a handler's sink
        // leaves duplicate_ unset.
        if (dom_ && dom_->duplicate()) duplicate_ = dom_->duplicate();
        return false;
    }

    // A scalar has no closing event, so one chosen here is forwarded and handed over in the same
    // call. Inside a taken value it is only forwarded, and its container's end does the handing
    // over.
    template <typename Forward>
    bool scalar(value_t kind, Forward forward) {
        if (sink_ != nullptr) return forward();
        if (skipping_ > 0 || visit(kind) != JsonText::Visit::Take) return true;
        if (!forward()) return false;
        handOver();
        return true;
    }

    template <typename Forward>
    bool open(value_t kind, Forward forward) {
        // Counted before the state is looked at, so skipped and handled values obey the limit too.
        // With maxDepth 2, [[1]] passes and the third bracket of [[[1]]] is refused.
        if (++depth_ > options_.maxDepth) {
            tooDeep_ = true;
            return false;
        }
        if (sink_ != nullptr) return forward();
        if (skipping_ > 0) {
            ++skipping_;
            return true;
        }
        --depth_;   // the chooser sees the depth the value starts at
        const JsonText::Visit v = visit(kind);
        ++depth_;
        if (v == JsonText::Visit::Take) return forward();
        // Counts the skipped container itself. For [[1],2] the count runs 1, 2, 1, 0, and the
        // chooser is not asked again until it is back at 0.
        if (v == JsonText::Visit::Skip) skipping_ = 1;
        return true;
    }

    template <typename Forward>
    bool close(Forward forward) {
        --depth_;
        if (sink_ != nullptr) {
            // The sink must get its end event before handOver() lets go of it.
            if (!forward()) return false;
            // For a value taken at depth 1, an inner container closes back to 2 and changes
            // nothing; the value's own end reaches 1 and hands it over.
            if (depth_ == takenDepth_) handOver();
            return true;
        }
        if (skipping_ > 0) {
            --skipping_;
            return true;
        }
        if (!entered_.empty()) {
            if (entered_.back()) path_.pop_back();
            entered_.pop_back();
        }
        return true;
    }

    // References, not copies: the caller's four arguments must outlive the Streamer, which holds
    // because it is a local of stream().
    const JsonText::Options& options_;
    const JsonText::Chooser& choose_;
    const JsonText::Taker& take_;
    const JsonText::Handler& handler_;
    nlohmann::json_sax<json>* sink_ = nullptr;   // where a taken or handled value's events go
    std::size_t depth_ = 0;                // containers open, for the limit
    std::vector<std::string> path_;        // keys of the entered objects below the root
    std::vector<bool> entered_;            // per entered object: did it add a key to path_
    std::string key_;                      // the last key read in an entered object
    std::size_t skipping_ = 0;             // containers open inside a skipped value
    // Declared before dom_, so that when a parse stops halfway the builder is destroyed before the
    // value it refers to.
    std::optional<json> taken_;
    std::optional<DomSink> dom_;
    std::vector<std::string> takenAt_;
    std::size_t takenDepth_ = 0;
    bool tooDeep_ = false;
    std::string error_;
    std::optional<std::string> duplicate_;
};

// When an event method returns false the parser stops without calling parse_error, so error() is
// empty and the depth and duplicate verdicts are asked first. "not JSON" remains for a stop that
// left no reason, such as a handler's sink refusing an event.
JsonText::Parsed answer(bool ok, const Streamer& handler, const JsonText::Options& options) {
    JsonText::Parsed out;
    out.ok = ok;
    if (ok) return out;
    out.tooDeep = handler.tooDeep();
    out.duplicateKey = handler.duplicate().has_value();
    out.error = out.tooDeep              ? "nested deeper than " + std::to_string(options.maxDepth) + " levels"
                : handler.duplicate()    ? "gives the key \"" + *handler.duplicate() + "\" twice in one object"
                : handler.error().empty() ? std::string("not JSON")
                                          : handler.error();
    return out;
}

}  // namespace

JsonText::Parsed JsonText::stream(std::string_view text, const Options& options, const Chooser& choose,
                                  const Taker& take, const Handler& handler) {
    Streamer streamer(options, choose, take, handler);
    // The final true makes the parser insist that nothing but whitespace follows the root. For "{}
    // x" a taken root is therefore handed over before the text is refused.
    const bool ok = json::sax_parse(text.begin(), text.end(), &streamer, json::input_format_t::json, true);
    return answer(ok, streamer, options);
}

JsonText::Parsed JsonText::parse(std::string_view text, const Options& options) {
    // The whole text as one taken value: the same reader, limit and verdicts as a stream.
    json root;
    const Chooser whole = [](const std::vector<std::string>&, json::value_t) { return Visit::Take; };
    const Taker keep = [&root](const std::vector<std::string>&, json&& value) { root = std::move(value); };
    Parsed out = stream(text, options, whole, keep);
    // The root may have been kept from a text that failed later, as with "1 2", so it is passed on
    // only when the whole text was accepted.
    if (out.ok) out.value = std::move(root);
    return out;
}

}  // namespace zembra
